// How a run sums itself up in the real client, headless: a defeat's panel says what ended it and
// what it reached (depth, time, ore, tools) and its place in the ranking; a run left from the pause
// menu is summed up on the title; a watched replay starts as its play does, not on the difficulty
// screen that waited for it, and ends on the same summary.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ghost_harness.h"
#include "tests/e2e/replay_harness.h"
#include "tests/e2e/scene_harness.h"

namespace {

using client_e2e::ReadText;
using scene_e2e::SceneClient;

constexpr const char* kDifficultyScreenLine = "左右 で難易度変更";

bool Shows(const std::string& boxes, const std::string& text) {
    return boxes.find(text) != std::string::npos;
}

std::string BoxesOf(const SceneClient& client, const std::string& picture) {
    return ReadText(client.Path(picture + ".boxes"));
}

// The ghost's best run: on Expert, digging until 400, defeated by the drain about frame 3380 and
// ranked first. Its replay then opens at its play and ends on the same summary, told as ranked.
TEST(RunSummary, ADefeatAndItsReplayTellTheRunsEndAndWhatItReached) {
    SceneClient client;
    ASSERT_EQ(
        client.Play(ghost_e2e::kBestRun, 3501, {3500}, {"--text-boxes", "--draw-only-screenshots"}),
        0)
        << client.errors;
    const std::string defeat = BoxesOf(client, "shot3500.png");
    for (const char* line : {"深さで体力が尽きた", "深さ ", " m ・ 時間 0:5", "鉱石 ", "ピッケル ",
                             "ランキング 1 位"}) {
        EXPECT_TRUE(Shows(defeat, line)) << line << "\n" << defeat;
    }

    const client_e2e::ClientRun opened =
        client_e2e::Watch(client, client.Path(ghost_e2e::kBestRunReplay), "opened", {}, 3,
                          {"--text-boxes", "--screenshot", "2:opened.png"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    const std::string start = BoxesOf(client, "opened.png");
    EXPECT_FALSE(Shows(start, kDifficultyScreenLine)) << start;
    EXPECT_TRUE(Shows(start, "0:00 / ")) << "the bar still starts at the replay's own start";

    // Home goes back to the very start, the difficulty screen.
    const client_e2e::ClientRun home = client_e2e::Watch(
        client, client.Path(ghost_e2e::kBestRunReplay), "home", {"2 tap SPACE", "4 tap HOME"}, 7,
        {"--text-boxes", "--screenshot", "6:home.png"});
    ASSERT_EQ(home.status, 0) << home.err;
    EXPECT_TRUE(Shows(BoxesOf(client, "home.png"), kDifficultyScreenLine))
        << BoxesOf(client, "home.png");

    // At the end, the summary; a screenshot's notice shows above the viewer's band.
    const client_e2e::ClientRun ended = client_e2e::Watch(
        client, client.Path(ghost_e2e::kBestRunReplay), "ended", {"2 tap END", "3 tap F12"}, 7,
        {"--text-boxes", "--screenshot", "6:ended.png"});
    ASSERT_EQ(ended.status, 0) << ended.err;
    const std::string end = BoxesOf(client, "ended.png");
    for (const char* line : {"深さで体力が尽きた", " m ・ 時間 0:5", "ランキングに記録",
                             "スクリーンショットを保存しました"}) {
        EXPECT_TRUE(Shows(end, line)) << line << "\n" << end;
    }
}

// Left from the pause menu (its last item, タイトルへ, answered yes) after digging for a while: the
// title sums the run up, unranked, until the player goes on from it.
TEST(RunSummary, ARunLeftIsSummedUpOnTheTitle) {
    SceneClient client;
    std::vector<std::string> script = {
        "5 tap J",      "10 tap J",    "20 key S down", "22 key J down", "300 key J up",
        "300 key S up", "320 tap ESC", "326 tap S",     "330 tap S",     "334 tap S",
        "338 tap S",    "342 tap J",   "346 tap A",     "350 tap J",     "380 tap J"};
    ASSERT_EQ(client.Play(script, 391, {370, 390}, {"--text-boxes", "--language", "en"}), 0)
        << client.errors;
    const std::string title = BoxesOf(client, "shot370.png");
    for (const char* line :
         {"Left the run", "Depth ", "Time 0:0", "Ore ", "Pickaxe ", "Not ranked"}) {
        EXPECT_TRUE(Shows(title, line)) << line << "\n" << title;
    }
    EXPECT_EQ(ReadText(client.Path("save/ranking_111_1.dat")), "") << "the run was recorded";
    EXPECT_FALSE(Shows(BoxesOf(client, "shot390.png"), "Left the run"))
        << "the summary stays only until the player goes on";
}

}  // namespace
