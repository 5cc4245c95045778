#pragma once
#include <string>
// The replay viewer: a replay simulated through the game's own frame while the person watches.
// Space plays and pauses, Up and Down change the speed (0.25x .. 8x), Left and Right seek ten
// seconds back and forward, 0 .. 9 seek to that tenth of the replay, Escape closes it. Seeking
// forward simulates the frames between without drawing them; seeking back starts the simulation
// again from the replay's first frame.

// Opens the viewer on a replay file; false with the reason in why when it cannot be read. When
// it closes, the game goes on at a fresh title (or ends, with quitWhenClosed).
bool OpenReplayViewer(const std::string& path, bool quitWhenClosed, std::string* why);
bool ReplayViewerOpen();
// One main-loop iteration of the viewer in place of the scene machine.
void RunReplayViewer(bool drawThisFrame);
