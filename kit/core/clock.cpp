#include "kit/core/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {
bool virtualClock = false;
Millis clockStart = kDefaultClockStart;
// Virtual time in sixtieths of a millisecond, so that 1000/60 ms steps add up exactly.
Millis virtualSixtieths = kDefaultClockStart * 60;
auto realStart = std::chrono::steady_clock::now();
}  // namespace

Millis GetNowCount() {
    if (virtualClock) return virtualSixtieths / 60;
    auto elapsed = std::chrono::steady_clock::now() - realStart;
    return clockStart + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void Sleep(int milliseconds) {
    // Under the virtual clock a sleep only moves time on, so paced loops stay deterministic.
    if (virtualClock) {
        virtualSixtieths += 60LL * (milliseconds > 0 ? milliseconds : 0);
        return;
    }
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int GetDateTime(DATEDATA* out) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    out->Year = local.tm_year + 1900;
    out->Mon = local.tm_mon + 1;
    out->Day = local.tm_mday;
    out->Hour = local.tm_hour;
    out->Min = local.tm_min;
    out->Sec = local.tm_sec;
    return 0;
}

void SetClockStart(Millis start) {
    clockStart = start;
    realStart = std::chrono::steady_clock::now();
    virtualSixtieths = clockStart * 60;
}

void UseVirtualClock(bool on) {
    virtualClock = on;
    virtualSixtieths = clockStart * 60;
}

bool VirtualClockActive() {
    return virtualClock;
}

void AdvanceVirtualClock() {
    virtualSixtieths += 1000;
}
