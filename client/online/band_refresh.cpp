/*
 * Keeps per band the time of the last dig heard and of the last refresh granted, and lets Pick
 * hand out one due band per call.
 */
#include "client/online/band_refresh.h"

#include <limits>

#include "world/map.h"

namespace {
// Half the minimum, so that subtracting it from the current time gives a huge age without
// overflowing.
constexpr Millis kLongAgo = std::numeric_limits<Millis>::min() / 2;
}  // namespace

BandRefresh::BandRefresh() {
    Clear();
}

void BandRefresh::NoteDigAt(int row, Millis now) {
    if (row < 0 || row / BandRows >= kRefreshBands) return;
    busy_[static_cast<std::size_t>(row / BandRows)] = now;
}

int BandRefresh::Pick(const std::vector<int>& candidates, Millis now) {
    for (int band : candidates) {
        if (band < 0 || band >= kRefreshBands) continue;
        const auto index = static_cast<std::size_t>(band);
        // A dig heard at 1000 keeps its band busy up to 16999.
        if (now - busy_[index] >= kBandBusyMs) continue;
        if (now - refreshed_[index] < kBandRefreshMs) continue;
        refreshed_[index] = now;
        return band;
    }
    return -1;
}

void BandRefresh::Clear() {
    busy_.fill(kLongAgo);
    refreshed_.fill(kLongAgo);
}
