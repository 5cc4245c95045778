#pragma once
// Time: the millisecond clock every timer and the frame pacing read, the local date, and the
// short sleep the pacing waits with.

// Monotonic milliseconds. Under the virtual clock it starts at 1000 and moves only when
// AdvanceVirtualClock is called (once per main-loop iteration).
int GetNowCount();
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

void UseVirtualClock(bool on);
bool VirtualClockActive();
// Advance the virtual clock by one frame of 1000/60 ms (the fractions accumulate: 16, 17, 17, ...).
void AdvanceVirtualClock();
