#pragma once

// Prepares a fresh run: offline a new map and the title (toTitle) or the difficulty screen;
// online an empty map that the server fills, and Play. The new run is not recorded yet, however
// the last one ended. The online menu, if open, is closed by the caller first.
void ResetRun(bool toTitle);
