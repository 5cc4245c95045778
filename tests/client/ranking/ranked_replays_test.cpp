// The replays folder: numbering, which replays stay (those of ranking lines, and the latest of
// each difficulty), finding a ranking line's replay, and a folder that cannot be written.
#include "client/ranking/ranked_replays.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "kit/core/write_failures.h"

namespace {

namespace fs = std::filesystem;

class RankedReplaysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tarnox_replays_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A replay whose result is told apart by its depth.
    static Replay WithDepth(int difficulty, int depth, std::uint8_t end = ReplayEndDefeat) {
        Replay replay;
        replay.version = "1.1.1.0";
        replay.difficulty = static_cast<std::uint8_t>(difficulty);
        replay.seedState.assign(625, 1);
        replay.seedState.back() = 624;
        replay.frames.resize(10);
        replay.result = {end, 1, depth, 2, 1, 600 + depth, 0};
        return replay;
    }
    static RankRecord LineOf(const Replay& replay) {
        return {replay.result.players, replay.result.depth,  replay.result.pickaxe,
                replay.result.armour,  replay.result.frames, 0};
    }
    std::set<int> DepthsKept(int difficulty) const {
        std::set<int> depths;
        for (const auto& entry : fs::directory_iterator(ReplayFolder(folder_.string()))) {
            Replay replay;
            std::string why;
            EXPECT_TRUE(ReadReplayFile(entry.path().string(), &replay, &why)) << why;
            if (replay.difficulty == difficulty) depths.insert(replay.result.depth);
        }
        return depths;
    }

    fs::path folder_;
};

TEST_F(RankedReplaysTest, RankedReplaysStayAndOfTheOthersTheLatestTwenty) {
    // Depths 1..29 are on disk for difficulty 2 (numbered as they ended), depth 30 ends now. The
    // lines of depths 3 and 29 are ranked; 7 has a line's fields but was a run that was left (no
    // ranking line can be its), so of the older ones only 3 stays beyond the latest twenty.
    std::vector<RankRecord> lines = {LineOf(WithDepth(2, 3)), LineOf(WithDepth(2, 29))};
    const Replay left = WithDepth(2, 7, ReplayEndLeft);
    lines.push_back(LineOf(left));
    const std::string replays = ReplayFolder(folder_.string());
    fs::create_directories(replays);
    for (int depth = 1; depth <= 29; ++depth) {
        std::ofstream(replays + "/replay_2_" + std::to_string(depth) + ".tnxreplay",
                      std::ios::binary)
            << EncodeReplay(depth == 7 ? left : WithDepth(2, depth));
    }
    ASSERT_TRUE(KeepReplay(WithDepth(1, 100), lines, folder_.string()));
    ASSERT_TRUE(KeepReplay(WithDepth(2, 30), lines, folder_.string()));
    std::set<int> expected = {3};
    for (int depth = 11; depth <= 30; ++depth) expected.insert(depth);
    EXPECT_EQ(DepthsKept(2), expected);
    EXPECT_EQ(DepthsKept(1), std::set<int>{100});
    EXPECT_TRUE(fs::exists(replays + "/replay_2_30.tnxreplay"));
    EXPECT_TRUE(fs::exists(replays + "/replay_1_1.tnxreplay"));

    EXPECT_EQ(ReplayOfRankLine(2, lines[0], folder_.string()), replays + "/replay_2_3.tnxreplay");
    EXPECT_EQ(ReplayOfRankLine(1, lines[0], folder_.string()), "");
    EXPECT_EQ(ReplayOfRankLine(2, LineOf(WithDepth(2, 5)), folder_.string()), "");
}

TEST_F(RankedReplaysTest, AFolderThatCannotBeWrittenIsReportedAndNothingElseChanges) {
    std::ofstream(folder_ / "replays", std::ios::binary) << "a file where the folder goes";
    std::string failed;
    while (TakeWriteFailure(&failed)) {
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(KeepReplay(WithDepth(0, 5), {}, folder_.string()));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("replays"), std::string::npos) << report;
    EXPECT_TRUE(fs::is_regular_file(folder_ / "replays"));
    // The player is told too: the file waits to be named on the notice line.
    ASSERT_TRUE(TakeWriteFailure(&failed));
    EXPECT_EQ(fs::path(failed).filename(), "replay_0_1.tnxreplay");
}

TEST_F(RankedReplaysTest, StrangeNamesInTheFolderAreLeftAlone) {
    const std::string replays = ReplayFolder(folder_.string());
    fs::create_directories(replays + "/replay_0_9.tnxreplay");  // a folder
    std::ofstream(replays + "/replay_0_x.tnxreplay") << "not numbered";
    std::ofstream(replays + "/replay_0_3.tnxreplay") << "not a replay";
    ASSERT_TRUE(KeepReplay(WithDepth(0, 5), {}, folder_.string()));
    EXPECT_TRUE(fs::exists(replays + "/replay_0_4.tnxreplay"));
    EXPECT_TRUE(fs::exists(replays + "/replay_0_x.tnxreplay"));
    EXPECT_TRUE(fs::is_directory(replays + "/replay_0_9.tnxreplay"));
}

// The ghost's run: the best line's replay, whatever order the files ended in; a line without a
// replay, a left run with a line's fields, and a damaged file are passed over.
TEST_F(RankedReplaysTest, TheBestRankedReplayIsTheBestLineThatHasOne) {
    const Replay deep = WithDepth(3, 40), middle = WithDepth(3, 20), shallow = WithDepth(3, 10);
    const Replay leftDeeper = WithDepth(3, 50, ReplayEndLeft);
    const std::vector<RankRecord> lines = {LineOf(WithDepth(3, 60)), LineOf(leftDeeper),
                                           LineOf(deep), LineOf(middle), LineOf(shallow)};
    Replay found;
    EXPECT_FALSE(BestRankedReplay(3, lines, &found, folder_.string()));  // no folder yet
    for (const Replay& replay : {shallow, deep, leftDeeper, middle}) {
        ASSERT_TRUE(KeepReplay(replay, lines, folder_.string()));
    }
    ASSERT_TRUE(BestRankedReplay(3, lines, &found, folder_.string()));
    EXPECT_EQ(found, deep);

    // The best one damaged: the next line's replay stands in.
    const std::string deepFile = ReplayOfRankLine(3, LineOf(deep), folder_.string());
    ASSERT_FALSE(deepFile.empty());
    std::ofstream(deepFile, std::ios::binary | std::ios::trunc) << "TNXREPLY";
    ASSERT_TRUE(BestRankedReplay(3, lines, &found, folder_.string()));
    EXPECT_EQ(found, middle);
    EXPECT_FALSE(BestRankedReplay(2, lines, &found, folder_.string()));
    EXPECT_FALSE(BestRankedReplay(3, {}, &found, folder_.string()));
}

}  // namespace
