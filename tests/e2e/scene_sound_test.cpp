// The mix of the real client, rendered headless through the loopback output, for the loudest
// moment a local game has: four players joining at once with their join sounds over the music.
#include <gtest/gtest.h>

#include "tests/e2e/scene_harness.h"

namespace {

using namespace scene_e2e;

constexpr int kFullScale = 32767;

int SoundPeak(const std::string& output) {
    size_t at = output.find("sound_peak=");
    return at == std::string::npos ? -2 : std::atoi(output.c_str() + at + 11);
}

TEST(SceneSound, FourPlayersStartingTogetherStayBelowFullScale) {
    SceneClient client;
    // Two pads and both keyboard sets join on the same frame, then dig and throw bombs.
    std::vector<std::string> script = {
        "5 tap J",         "10 tap J",      "10 tap PGDN",   "10 pad 0 7 down",  "10 pad 1 7 down",
        "11 pad 0 7 up",   "11 pad 1 7 up", "40 key J down", "40 key PGDN down", "40 pad 0 7 down",
        "40 pad 1 7 down", "60 tap K",      "60 tap PGUP",   "60 pad 0 4 down",  "61 pad 0 4 up",
        "60 pad 1 4 down", "61 pad 1 4 up",
    };
    ASSERT_EQ(client.Play(script, 240, {}, {"--sound-peak"}), 0) << client.errors;
    const int peak = SoundPeak(client.output);
    EXPECT_GT(peak, 1000) << "nothing was heard: " << client.output;
    EXPECT_LT(peak, kFullScale) << "the mix reached full scale";
}

}  // namespace
