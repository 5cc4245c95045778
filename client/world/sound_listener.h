#pragma once

// Once per frame, before UpdateMusicFade: the listener is the screen centre of the draw camera.
void UpdateSoundEffects();
