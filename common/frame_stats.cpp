/*
 * Times each stretch from BeginWork to EndWork on the steady clock and keeps every duration, which
 * Line sorts and condenses into percentiles.
 */
#include "common/frame_stats.h"

#include <algorithm>
#include <cstdio>

void FrameStats::BeginWork() {
    start = std::chrono::steady_clock::now();
}

void FrameStats::EndWork() {
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    workMs.push_back(elapsed.count());
}

std::string FrameStats::Line(double fps) const {
    std::vector<double> sorted = workMs;
    std::sort(sorted.begin(), sorted.end());
    auto percentile = [&](double p) {
        if (sorted.empty()) return 0.0;
        // Nearest rank: with 10 samples, p = 0.9 gives 0.9 * 9 + 0.5 = 8.6, cut to index 8, the
        // ninth smallest.
        size_t index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(index, sorted.size() - 1)];
    };
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats frames=%d work_p50_ms=%.2f work_p90_ms=%.2f work_p99_ms=%.2f "
                  "work_max_ms=%.2f fps=%.2f",
                  Frames(), percentile(0.5), percentile(0.9), percentile(0.99),
                  sorted.empty() ? 0.0 : sorted.back(), fps);
    return line;
}
