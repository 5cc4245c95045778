#pragma once
#include <cstdint>
// Time: the millisecond clock every timer and the frame pacing read, the local date, and the
// short sleep the pacing waits with.

// Program time in milliseconds. 64 bits, so that no run of a program outlives it: every time and
// every difference of times is held in this type, never in an int.
using Millis = std::int64_t;

// What the clock reads when a program starts (0 can then mean "never" to callers).
constexpr Millis kDefaultClockStart = 1000;
// The largest start --clock-start takes: far beyond any run, and far from overflowing.
constexpr Millis kMaxClockStart = 1'000'000'000'000'000;

// Monotonic milliseconds since the start, plus the start. Under the virtual clock it moves only
// when AdvanceVirtualClock is called (once per main-loop iteration).
Millis GetNowCount();
// Under the virtual clock, advances it instead of waiting.
void Sleep(int milliseconds);

struct DATEDATA {
    int Year;
    int Mon;
    int Day;
    int Hour;
    int Min;
    int Sec;
};
// Local date and time; always returns 0.
int GetDateTime(DATEDATA* out);

// The reading at start (kDefaultClockStart unless a test chose another, to run across 2^31 and
// 2^32 ms); restarts both clocks there.
void SetClockStart(Millis start);
// Turns the virtual clock on or off; it starts at the clock start.
void UseVirtualClock(bool on);
bool VirtualClockActive();
// Advance the virtual clock by one frame of 1000/60 ms (the fractions accumulate: 16, 17, 17, ...).
void AdvanceVirtualClock();
