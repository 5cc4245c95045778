// Only bands where others dig lately are fetched again, each at most once per kBandRefreshMs.
#include "client/online/band_refresh.h"

#include <gtest/gtest.h>

#include "world/map.h"

namespace {

struct PickCase {
    const char* what;
    long long dugAt;   // when another player's dig in band 2 was heard (-1: never)
    long long pickAt;  // when the refresh picks among bands 1..3
    int expected;
};

TEST(BandRefresh, OnlyBusyBandsAreFetchedAgain) {
    const PickCase cases[] = {
        {"a quiet map costs nothing", -1, 5000, -1},
        {"another's dig makes the band busy", 1000, 1000, 2},
        {"still busy just before the busy time ends", 1000, 1000 + kBandBusyMs - 1, 2},
        {"quiet again afterwards", 1000, 1000 + kBandBusyMs, -1},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        BandRefresh refresh;
        if (c.dugAt >= 0) refresh.NoteDigAt(2 * BandRows + 7, c.dugAt);
        EXPECT_EQ(refresh.Pick({1, 2, 3}, c.pickAt), c.expected);
    }
}

TEST(BandRefresh, ABusyBandIsFetchedAtMostOncePerPeriod) {
    BandRefresh refresh;
    refresh.NoteDigAt(2 * BandRows, 0);
    refresh.NoteDigAt(3 * BandRows, 0);
    EXPECT_EQ(refresh.Pick({2, 3}, 100), 2);
    EXPECT_EQ(refresh.Pick({2, 3}, 200), 3);
    EXPECT_EQ(refresh.Pick({2, 3}, 300), -1);
    refresh.NoteDigAt(2 * BandRows, 2000);
    EXPECT_EQ(refresh.Pick({2, 3}, 100 + kBandRefreshMs - 1), -1);
    EXPECT_EQ(refresh.Pick({2, 3}, 100 + kBandRefreshMs), 2);
    // Rows outside the bands a request can name are ignored.
    refresh.NoteDigAt(-1, 0);
    refresh.NoteDigAt(kRefreshBands * BandRows, 0);
    EXPECT_EQ(refresh.Pick({-1, kRefreshBands}, 400), -1);
}

}  // namespace
