#include "common/frame_pacing.h"

#include <cstdio>
#include <numeric>

#include "kit/core/clock.h"

double PaceFrame(FramePacing& p) {
    bool firstFrame = p.cycleIndex == 0 && p.lastFrameTime == 0;
    if (firstFrame) {
        p.skipCount = 0;
    } else {
        Millis target = p.cycleIndex == 0 ? p.cycleStart + 1000
                                          : p.cycleStart + (p.cycleIndex * 1000 + 59) / 60;
        Millis wait = target - GetNowCount();
        if (p.sleepAllowed) {
            if (wait > 0) {
                // One sleep for all but the last millisecond, then single steps: the wait ends
                // as precisely as with 1 ms steps alone, with a tenth of the wake-ups.
                Millis start = GetNowCount();
                if (wait > 1) Sleep(static_cast<int>(wait - 1));
                while (GetNowCount() - start < wait) Sleep(1);
            }
            // At most six frames in a row go undrawn; the seventh is drawn.
            if (wait < -1) {
                if (++p.skipCount > 6) p.skipCount = 0;
            } else {
                p.skipCount = 0;
            }
        }
    }

    Millis now = GetNowCount();
    Millis duration = now - p.lastFrameTime;
    p.lastFrameTime = now;
    if (p.cycleIndex == 0) p.cycleStart = now;
    p.cycleIndex = (p.cycleIndex + 1) % 60;

    p.durations[p.durationSlot] = duration;
    p.durationSlot = (p.durationSlot + 1) % static_cast<int>(p.durations.size());
    if (p.cycleIndex % 15 == 0) {
        Millis sum = std::accumulate(p.durations.begin(), p.durations.end(), Millis{0});
        if (sum > 0) p.measuredFps = 120000.0 / sum;
    }
    return p.measuredFps;
}

std::string FramesAsClock(long long frames) {
    const long long seconds = frames / kFramesPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}
