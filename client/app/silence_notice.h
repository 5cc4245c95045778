#pragma once
// While a joined server has been silent for a few seconds (a crash, a pulled cable), a line says
// so and for how long, until the session's time-out gives up on it.
void DrawServerSilence();
