// The ghost in the real client run headless: with the setting on, the best ranked run of the
// difficulty runs beside a new attempt (a translucent miner while in sight, its lead in the
// corner while not), and the attempt itself stays the same, byte for byte, as without the ghost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/client/text_contrast.h"
#include "tests/e2e/ghost_harness.h"

namespace {

using scene_e2e::SceneClient;
using scene_e2e::Screenshot;

// The attempt on Expert: joined at 14, it walks right for twelve frames and stands there, while
// the ghost digs down where it joined. Escape held from 320 leaves for the title, which keeps the
// attempt's replay.
const std::vector<std::string> kAttempt = {"5 tap J",          "8 tap D",       "10 tap D",
                                           "14 tap J",         "20 key D down", "32 key D up",
                                           "320 key ESC down", "415 key ESC up"};
constexpr int kAttemptFrames = 430;
constexpr int kGhostInSight = 100;     // digging just beside the player
constexpr int kGhostOutOfSight = 300;  // some ten metres below the screen
constexpr const char* kMarker = "ゴースト";
// The ghost is one miner with its pickaxe: its picture fits in this square.
constexpr int kMinerReach = 64;
// Of its pixels, this many at least stand out clearly from the dirt behind (the translucent miner
// without its rim made about ten, and was hard to make out).
constexpr int kGhostStandingOut = 150;

struct Attempt {
    std::string boxesInSight, boxesOutOfSight;
    Screenshot inSight;
    std::string replay;  // the attempt's own replay file
};

// Plays the attempt in the client's folder; its replay is the difficulty's replay `number`.
Attempt PlayAttempt(SceneClient& client, bool ghost, int number) {
    client.WriteFile("save/settings.ini", ghost_e2e::AttemptSettings(ghost));
    Attempt attempt;
    EXPECT_EQ(
        client.Play(kAttempt, kAttemptFrames, {kGhostInSight, kGhostOutOfSight}, {"--text-boxes"}),
        0)
        << client.errors;
    auto boxes = [&](int frame) {
        return client_e2e::ReadText(client.Path("shot" + std::to_string(frame) + ".png.boxes"));
    };
    attempt.boxesInSight = boxes(kGhostInSight);
    attempt.boxesOutOfSight = boxes(kGhostOutOfSight);
    attempt.inSight = client.Shot(kGhostInSight);
    attempt.replay = client_e2e::ReadText(
        client.Path("save/replays/replay_3_" + std::to_string(number) + ".tnxreplay"));
    return attempt;
}

bool Shows(const std::string& boxes, const std::string& text) {
    return boxes.find(text) != std::string::npos;
}

// The pixels where two pictures differ, the box around them, and how many of them stand out: a
// contrast of at least kStandsOut to 1 between the two pictures' pixels.
struct Difference {
    int pixels = 0;
    int standingOut = 0;
    int left = 800, top = 600, right = -1, bottom = -1;
};

constexpr double kStandsOut = 2.5;

Difference Compare(const Screenshot& a, const Screenshot& b) {
    Difference d;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
            ++d.pixels;
            const double la = text_contrast::Luminance(a.Pixel(x, y));
            const double lb = text_contrast::Luminance(b.Pixel(x, y));
            d.standingOut += (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05) >= kStandsOut;
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
        }
    }
    return d;
}

TEST(Ghost, RunsBesideANewAttemptWhichStaysTheSame) {
    SceneClient client;
    ASSERT_TRUE(ghost_e2e::RecordBestRun(client)) << client.errors;
    const Attempt without = PlayAttempt(client, false, 2);
    const Attempt with = PlayAttempt(client, true, 3);

    // The same run either way: the same replay, byte for byte, and the rules reach it again.
    ASSERT_FALSE(without.replay.empty());
    EXPECT_EQ(with.replay, without.replay);
    const client_e2e::ClientRun verified =
        client.Run({"--verify-replay", "save/replays/replay_3_3.tnxreplay"});
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;

    // In sight, the ghost is all that differs: one miner's patch of the picture, and no marker.
    const Difference d = Compare(with.inSight, without.inSight);
    EXPECT_GT(d.pixels, 40);
    // Over the brown dirt it digs in, the ghost's shape stands out of the ground, not only tints
    // it.
    EXPECT_GT(d.standingOut, kGhostStandingOut) << d.standingOut << " of " << d.pixels;
    EXPECT_LE(d.right - d.left, kMinerReach) << d.left << ".." << d.right;
    EXPECT_LE(d.bottom - d.top, kMinerReach) << d.top << ".." << d.bottom;
    EXPECT_FALSE(Shows(with.boxesInSight, kMarker)) << with.boxesInSight;

    // Out of sight below, the corner says how far ahead it is.
    EXPECT_TRUE(Shows(with.boxesOutOfSight, std::string(kMarker) + " +")) << with.boxesOutOfSight;
    EXPECT_FALSE(Shows(without.boxesOutOfSight, kMarker)) << without.boxesOutOfSight;
}

// Without a ranked run that has a readable replay there is no ghost, quietly.
TEST(Ghost, NoneWithoutABestRunOrWithItsReplayDamaged) {
    SceneClient client;
    ASSERT_TRUE(ghost_e2e::RecordBestRun(client)) << client.errors;
    const std::string replay = client_e2e::ReadText(client.Path(ghost_e2e::kBestRunReplay));
    const std::string ranking = client_e2e::ReadText(client.Path(ghost_e2e::kBestRunRanking));

    client.WriteFile(ghost_e2e::kBestRunReplay, replay.substr(0, replay.size() / 2));
    const Attempt damaged = PlayAttempt(client, true, 2);
    EXPECT_FALSE(Shows(damaged.boxesOutOfSight, kMarker)) << damaged.boxesOutOfSight;

    client.WriteFile(ghost_e2e::kBestRunReplay, replay);
    client.WriteFile(ghost_e2e::kBestRunRanking, "");
    const Attempt unranked = PlayAttempt(client, true, 3);
    EXPECT_FALSE(Shows(unranked.boxesOutOfSight, kMarker)) << unranked.boxesOutOfSight;
    EXPECT_EQ(unranked.replay, damaged.replay);
}

// 設定 -> ゴースト: Decide switches the ghost on, and in a later run off; the file follows at once.
TEST(Ghost, TheSettingsMenuSwitchesItOnAndOff) {
    SceneClient client;
    const std::vector<std::string> script = {"5 tap S",  "7 tap S",     "9 tap ENTER", "11 tap S",
                                             "13 tap S", "15 tap S",    "17 tap S",    "19 tap S",
                                             "21 tap S", "23 tap ENTER"};
    constexpr const char* kDefaults = "music=10\neffects=10\nfullscreen=0\nscaling=smooth\n";
    ASSERT_EQ(client.Play(script, 30), 0) << client.errors;
    EXPECT_EQ(client_e2e::ReadText(client.Path("save/settings.ini")),
              std::string(kDefaults) + "ghost=1\n");
    ASSERT_EQ(client.Play(script, 30), 0) << client.errors;
    EXPECT_EQ(client_e2e::ReadText(client.Path("save/settings.ini")), kDefaults);
}

}  // namespace
