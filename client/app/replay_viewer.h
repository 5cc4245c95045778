#pragma once
#include <string>
// The replay viewer: a replay simulated through the game's own frame while the person watches.
// Space plays and pauses, Up and Down change the speed (0.25x .. 8x), Left and Right seek ten
// seconds back and forward, 0 .. 9 seek to that tenth of the replay, Home and End to its start
// and end, a click on the progress bar to that point; Escape closes it. A seek puts back the
// nearest checkpoint at or before its target and simulates the frames after it without drawing.
// A replay of another version that these rules no longer bring to its recorded result is not
// shown: the viewer says so, naming both versions, until it is closed.

// Opens the viewer on a replay file; false with the reason in why when it cannot be read. When
// it closes, the game goes on at a fresh title (or ends, with quitWhenClosed).
bool OpenReplayViewer(const std::string& path, bool quitWhenClosed, std::string* why);
// The same from the ranking page: closing returns to that page as it was.
bool OpenReplayViewerFromRanking(const std::string& path, std::string* why);
bool ReplayViewerOpen();
// One main-loop iteration of the viewer in place of the scene machine.
void RunReplayViewer(bool drawThisFrame);
