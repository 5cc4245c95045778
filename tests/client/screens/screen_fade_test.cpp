// The fades of the screens over a running game.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/screens/screens.h"

namespace {

// Alpha grows by 2 a frame after frame 60: frame 100 gives 80 and frame 187 gives 254. Frame 188
// would give 256 and is held at 255.
TEST(ScreenFade, EndCaptionsAppearAtFrame61AndAreOpaqueFrom188) {
    struct Case {
        int frame, alpha;
    } cases[] = {{0, 0}, {60, 0}, {61, 2}, {100, 80}, {187, 254}, {188, 255}, {100000, 255}};
    for (const Case& c : cases) EXPECT_EQ(EndCaptionAlpha(c.frame), c.alpha) << c.frame;
}

TEST(ScreenFade, PauseSignPulsesBetween150And250AboutEvery25Frames) {
    int low = 255, high = 0, peaks = 0;
    for (int loop = 0; loop < 250; ++loop) {
        int alpha = PauseSignAlpha(loop);
        low = std::min(low, alpha);
        high = std::max(high, alpha);
        // Counts frames near the top, not separate peaks, so one peak may count several times;
        // hence the loose upper bound of 30.
        if (alpha >= 249) ++peaks;
    }
    EXPECT_GE(low, 150);
    EXPECT_LE(high, 250);
    EXPECT_LE(low, 151);
    EXPECT_GE(high, 249);
    EXPECT_EQ(PauseSignAlpha(0), 200);
    EXPECT_GE(peaks, 9);  // one peak about every 25 frames
    EXPECT_LE(peaks, 30);
}

}  // namespace
