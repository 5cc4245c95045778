#pragma once
// Which loaded band to fetch again, to heal a broadcast that was lost on the way (another
// player's break, a blast). Only bands where other players were heard digging lately can hold
// such a loss, so only those are refreshed, each at most once per kBandRefreshMs: a quiet map
// costs no downstream at all. Times are milliseconds of one clock, given by the caller.
#include <array>
#include <vector>

#include "kit/core/clock.h"

// A band counts as busy this long after another player's dig there was heard, and is fetched
// again at most every kBandRefreshMs meanwhile: eight tries, so that a break lost on the way
// heals even when a fifth of the datagrams each way are lost (a try fails 36% of the time).
constexpr int kBandBusyMs = 16000;
constexpr int kBandRefreshMs = 2000;
constexpr int kRefreshBands = 256;  // a band index travels as one byte

class BandRefresh {
  public:
    BandRefresh();
    // Another player dug at (or is digging towards) the row.
    void NoteDigAt(int row, Millis now);
    // The first candidate band that is busy and was not refreshed within kBandRefreshMs, noted
    // as refreshed now; -1 when none is.
    int Pick(const std::vector<int>& candidates, Millis now);
    void Clear();

  private:
    std::array<Millis, kRefreshBands> busy_;
    std::array<Millis, kRefreshBands> refreshed_;
};
