#pragma once
#include <string>
// The 380 x 200 status window: the console log, the operator's line, the frame rate, the traffic
// and the participant list.

constexpr int kStatusWindowWidth = 380;
constexpr int kStatusWindowHeight = 200;

// The kit's default font as the window uses it: normal type, size 10, thickness 0.
void PrepareStatusFont();
void DrawStatusWindow(double measuredFps);
// The participant list's line for slot i, empty when a free slot is beyond the join limit.
// freeCounted is the number of free slots before this one.
std::string ParticipantLine(int slot, int freeCounted);
