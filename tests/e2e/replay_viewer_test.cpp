// The replay viewer of the real client, headless: seeks through its checkpoints reach exactly the
// map that plain watching reaches; the bar takes clicks; a replay of another version that the
// rules no longer reproduce is refused on screen naming both versions; and the ranking page
// opens a run's replay and gets it back on Escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/replay/replay_format.h"
#include "tests/e2e/client_harness.h"
#include "tests/e2e/replay_harness.h"
#include "tests/e2e/scene_harness.h"

namespace {

namespace fs = std::filesystem;
using client_e2e::ClientFolder;
using client_e2e::ClientRun;
using client_e2e::Decoded;
using client_e2e::ReadText;
using client_e2e::Watch;

// One keyboard player digging down for about seventeen seconds, with a walk between: a replay
// of 1037 frames, past three checkpoints.
const std::vector<std::string> kDiggingRun = {
    "10 tap ENTER", "22 tap ENTER",   "27 key S down",     "30 key J down",
    "400 key J up", "401 key D down", "460 key D up",      "470 key J down",
    "900 key J up", "900 key S up",   "1000 key ESC down", "1100 key ESC up"};

fs::path RecordDiggingRun(const ClientFolder& folder) {
    folder.WriteScript("record.txt", kDiggingRun);
    const ClientRun run = folder.Run({"--headless", "--virtual-clock", "--seed", "5", "--script",
                                      "record.txt", "--frames", "1150", "--draw-only-screenshots"});
    EXPECT_EQ(run.status, 0) << run.err;
    const fs::path file = folder.Path("save/replays/replay_1_1.tnxreplay");
    EXPECT_TRUE(fs::exists(file));
    return file;
}

// Seeking to the end takes a checkpoint every five seconds; seeking back puts one back and
// simulates from it, and playing on from there at 8x, by clicks on the bar, by Home and End,
// reaches the very map that watching straight through reaches (which --verify-replay proves).
// (Key codes in scripts: the digit keys 1 .. 9 are codes 2 .. 10.)
TEST(ReplayViewerTest, SeeksThroughCheckpointsReachTheSameMap) {
    ClientFolder folder;
    const fs::path file = RecordDiggingRun(folder);
    const ClientRun verified = folder.Run({"--headless", "--verify-replay", file.string()});
    ASSERT_EQ(verified.status, 0) << verified.out << verified.err;

    const ClientRun straight =
        Watch(folder, file, "straight", {"2 tap UP", "4 tap UP", "6 tap UP"}, 160);
    ASSERT_EQ(straight.status, 0) << straight.err;
    const std::string ended = ReadText(folder.Path("straight.map"));
    ASSERT_FALSE(ended.empty());

    const struct {
        const char* name;
        std::vector<std::string> keys;
        int frames;
    } ways[] = {
        // To the end (which pauses), back to a fifth (from the checkpoint at 0:00), played on
        // at 8x to the end.
        {"back_then_play",
         {"2 tap END", "4 tap 3", "5 tap SPACE", "7 tap UP", "9 tap UP", "11 tap UP"},
         140},
        // Back and forth while playing, then played on at 8x from a checkpoint at 0:05.
        {"forth_and_back_then_play",
         {"2 tap 10", "4 tap 5", "6 tap 2", "8 tap 9", "10 tap 4", "12 tap UP", "14 tap UP",
          "16 tap UP"},
         160},
        // Back and forth between checkpoints, by keys and by clicks on the bar.
        {"back_and_forth",
         {"2 tap 10", "4 tap 2", "6 tap 8", "8 tap LEFT", "10 tap HOME", "12 click 500 540",
          "14 tap LEFT", "16 click 100 545", "18 tap 7", "20 tap END"},
         30},
        // A click past the bar's right end is its end.
        {"clicked_end", {"2 tap 4", "4 click 790 540"}, 10},
    };
    for (const auto& way : ways) {
        const ClientRun run = Watch(folder, file, way.name, way.keys, way.frames);
        ASSERT_EQ(run.status, 0) << way.name << ": " << run.err;
        EXPECT_EQ(ReadText(folder.Path(std::string(way.name) + ".map")), ended) << way.name;
    }

    // A click away from the bar seeks nothing: the run is still at its start.
    const ClientRun missed = Watch(folder, file, "missed", {"1 tap SPACE", "2 click 400 300"}, 10);
    ASSERT_EQ(missed.status, 0) << missed.err;
    const ClientRun start = Watch(folder, file, "start", {"1 tap SPACE"}, 10);
    ASSERT_EQ(start.status, 0) << start.err;
    EXPECT_EQ(ReadText(folder.Path("missed.map")), ReadText(folder.Path("start.map")));
    EXPECT_NE(ReadText(folder.Path("missed.map")), ended);
}

// A replay recorded by another version: shown when the rules still reach its result, refused on
// screen (both versions named, nothing played) when they do not.
TEST(ReplayViewerTest, AnOlderReplayTheRulesNoLongerReproduceIsRefused) {
    ClientFolder folder;
    const fs::path file = RecordDiggingRun(folder);
    Replay older = Decoded(file);
    older.version = "1.0.0.0";
    folder.WriteFile("older_same.tnxreplay", EncodeReplay(older));
    older.result.depth += 1;
    folder.WriteFile("older_differs.tnxreplay", EncodeReplay(older));

    const ClientRun shown = Watch(folder, folder.Path("older_same.tnxreplay"), "shown", {}, 20,
                                  {"--text-boxes", "--screenshot", "20:shown.png"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err.find("no longer reproduces"), std::string::npos) << shown.err;
    EXPECT_EQ(ReadText(folder.Path("shown.png.boxes")).find("1.0.0.0"), std::string::npos);

    const ClientRun refused =
        Watch(folder, folder.Path("older_differs.tnxreplay"), "refused", {"30 tap ESC"}, 100,
              {"--text-boxes", "--screenshot", "20:refused.png", "--stats"});
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_NE(refused.err.find("recorded by Tarnox 1.0.0.0, whose rules Tarnox "),
              std::string::npos)
        << refused.err;
    const std::string boxes = ReadText(folder.Path("refused.png.boxes"));
    EXPECT_NE(boxes.find("1.0.0.0"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("バージョン"), std::string::npos) << boxes;
    EXPECT_NE(refused.out.find("stats frames=30 "), std::string::npos) << refused.out;

    // --verify-replay names both versions too, with its "differs" status.
    const ClientRun verified =
        folder.Run({"--headless", "--verify-replay", folder.Path("older_differs.tnxreplay")});
    EXPECT_EQ(verified.status, 1);
    EXPECT_NE(verified.out.find("recorded by Tarnox 1.0.0.0, whose rules Tarnox "),
              std::string::npos)
        << verified.out;
}

// A shared replay's version text is the sharer's: an empty one is refused like any other, and
// one with a terminal's control sequences reaches neither the screen nor a terminal as such.
TEST(ReplayViewerTest, AnyVersionTextIsRefusedAndShownPrintably) {
    ClientFolder folder;
    const fs::path file = RecordDiggingRun(folder);
    Replay differs = Decoded(file);
    differs.result.depth += 1;
    const struct {
        const char* name;
        std::string version;
        const char* shown;
    } cases[] = {
        {"empty", "", "recorded by Tarnox , whose"},
        {"escapes",
         "1.0\x1b]0;owned\x07\x1b[2J\xc2\x9b"
         "1m",
         "recorded by Tarnox 1.0?]0;owned??[2J?1m,"},
    };
    for (const auto& c : cases) {
        differs.version = c.version;
        const std::string replay = std::string(c.name) + ".tnxreplay";
        folder.WriteFile(replay, EncodeReplay(differs));
        const ClientRun refused = Watch(folder, folder.Path(replay), c.name, {"30 tap ESC"}, 100,
                                        {"--text-boxes", "--screenshot", "20:refused.png"});
        ASSERT_EQ(refused.status, 0) << c.name << ": " << refused.err;
        EXPECT_NE(refused.err.find(c.shown), std::string::npos) << c.name << ": " << refused.err;
        const std::string boxes = ReadText(folder.Path("refused.png.boxes"));
        EXPECT_NE(boxes.find("このリプレイは再生できません"), std::string::npos) << c.name;
        const ClientRun verified = folder.Run({"--headless", "--verify-replay", replay});
        EXPECT_EQ(verified.status, 1) << c.name;
        EXPECT_NE(verified.out.find(c.shown), std::string::npos) << c.name << ": " << verified.out;
        for (const std::string& text : {refused.err, boxes, verified.out}) {
            EXPECT_EQ(text.find('\x1b'), std::string::npos) << c.name << ": " << text;
            EXPECT_EQ(text.find('\x07'), std::string::npos) << c.name << ": " << text;
        }
    }
}

// After a defeat the ranking page marks the run's line; R opens its replay and Escape returns to
// the page, whose Dig key still restarts.
TEST(ReplayViewerTest, TheRankingOpensARunsReplayAndGetsItBack) {
    scene_e2e::SceneClient client;
    ASSERT_EQ(
        client.Play({"5 tap J", "8 tap D", "10 tap D", "14 tap J", "3400 tap J", "3480 tap R",
                     "3530 tap ESC", "3600 tap J"},
                    3640, {3440, 3500, 3560, 3639}, {"--draw-only-screenshots", "--text-boxes"}),
        0)
        << client.errors;
    const std::string ranking = ReadText(client.Path("shot3440.png.boxes"));
    EXPECT_NE(ranking.find("R でリプレイを見る"), std::string::npos) << ranking;
    const std::string viewer = ReadText(client.Path("shot3500.png.boxes"));
    EXPECT_NE(viewer.find("Escape で戻る"), std::string::npos) << viewer;
    EXPECT_EQ(viewer.find("レコード"), std::string::npos) << viewer;
    const std::string back = ReadText(client.Path("shot3560.png.boxes"));
    EXPECT_NE(back.find("レコード [Expert]"), std::string::npos) << back;
    EXPECT_NE(back.find("R でリプレイを見る"), std::string::npos) << back;
    // The Dig key of the page after a run still starts the next one.
    const std::string next = ReadText(client.Path("shot3639.png.boxes"));
    EXPECT_EQ(next.find("レコード"), std::string::npos) << next;
    EXPECT_NE(next.find("左右 で難易度変更"), std::string::npos) << next;
}

}  // namespace
