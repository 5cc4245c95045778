#pragma once
// One run of the scene machine per main-loop iteration: the world step, the current scene's
// logic, the online block, the drawing (unless the frame is skipped), the sound upkeep and the
// hot keys.

void RunSceneMachine(bool drawThisFrame);

// The camera rule of the play, defeat and clear scenes (offline: follow the deepest point).
void UpdateWorldAndCamera();
// Every 128 frames, crossfades to the music of the depth at the screen's centre.
void UpdateDepthMusic();
// Ends the run (or leaves the session) and shows the title; nothing is recorded.
void LeaveToTitle();
// The drawing part of a frame alone (map layers, objects, the scene's screen, overlays): the
// replay viewer draws with it while the simulation stands still.
void DrawGameFrame();
