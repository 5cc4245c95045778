#pragma once
#include <array>
#include <string>

#include "kit/core/clock.h"
// Holds a loop at 60 frames per second against the kit's millisecond clock, in 60-frame cycles of
// 1000 ms so that fractions do not add up, and says when the program is so late that drawing
// should be skipped. Shared by the client and the server.

constexpr int kFramesPerSecond = 60;

struct FramePacing {
    int cycleIndex = 0;
    Millis cycleStart = 0;
    Millis lastFrameTime = 0;
    int skipCount = 0;
    std::array<Millis, 120> durations{};
    int durationSlot = 0;
    double measuredFps = 0.0;
    bool sleepAllowed = true;  // false under --no-pacing: measure but never sleep or skip
};

// A number of frames as the time they take to play, "m:ss".
std::string FramesAsClock(long long frames);

// Runs after each presented or skipped frame; returns the measured frame rate.
double PaceFrame(FramePacing& pacing);
// True when the coming frame's drawing is to be skipped.
inline bool DrawingSkipped(const FramePacing& pacing) {
    return pacing.skipCount != 0;
}
