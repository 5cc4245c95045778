// Ranking order, insertion with its new-row mark and scroll, and once-per-run recording.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "client/base/frame_state.h"
#include "client/ranking/ranking.h"
#include "client/run/run_reset.h"

namespace {

// Every test runs in its own empty folder, so the saves that insertion does land there.
class RankingTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() /
                  ("tarnox_ranking_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        for (RankTable& table : rankTables) {
            table.records.clear();
            table.newIndex = -1;
            table.newId = 1;
            table.scroll = 0;
        }
        runCounter = 0;
        shownDifficulty = 1;
        lastRunDifficulty = -1;
        frameState = FrameState{};
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path previous_, folder_;
};

RankRecord Record(int depth, int frames, int pickaxe = 0, int armour = 0, int id = 0) {
    RankRecord r;
    r.players = 1;
    r.depth = depth;
    r.frames = frames;
    r.pickaxe = pickaxe;
    r.armour = armour;
    r.id = id;
    return r;
}

TEST_F(RankingTableTest, OrderIsDepthThenFramesThenPickaxeThenArmour) {
    struct Case {
        RankRecord better, worse;
    } cases[] = {
        {Record(150, 90000), Record(149, 100)},            // deeper wins over faster
        {Record(150, 100), Record(150, 101)},              // equal depth: faster wins
        {Record(150, 100, 5, 0), Record(150, 100, 4, 9)},  // then the better pickaxe
        {Record(150, 100, 5, 4), Record(150, 100, 5, 3)},  // then the better armour
        {Record(0, INT_MAX), Record(-1, 0)},               // a run that dug nothing is last
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(RanksBefore(c.better, c.worse)) << c.better.depth << " vs " << c.worse.depth;
        EXPECT_FALSE(RanksBefore(c.worse, c.better));
    }
    EXPECT_FALSE(RanksBefore(Record(7, 7, 7, 7), Record(7, 7, 7, 7)));
}

TEST_F(RankingTableTest, InsertionMarksTheNewRowAndScrollsItToTheFifthRow) {
    // The new row is also the chosen one, ready to be watched.
    // 29 records of depths 1000, 990, ..., 720; the new one lands at the given row.
    struct Case {
        int count;
        int newIndex;
        int scroll;
    } cases[] = {
        {30, 1, 0}, {30, 19, 15}, {30, 27, 20}, {30, 29, 20}, {30, 0, 0}, {6, 5, 0}, {1, 0, 0},
    };
    for (const Case& c : cases) {
        RankTable table;
        for (int k = 0; k < c.count - 1; ++k) table.records.push_back(Record(1000 - 10 * k, 60));
        InsertRecord(table, Record(1000 - 10 * c.newIndex + 5, 60, 0, 0, 3));
        ASSERT_EQ(table.records.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(table.newId, 3);
        EXPECT_EQ(table.newIndex, c.newIndex) << "count " << c.count;
        EXPECT_EQ(table.scroll, c.scroll) << "newIndex " << c.newIndex;
        EXPECT_EQ(table.cursor, c.newIndex) << "the new row is the chosen one";
        EXPECT_EQ(table.records[c.newIndex].id, 3);
    }
}

TEST_F(RankingTableTest, InsertionSortsRecordsReadInAnyOrderAndSaves) {
    RankTable table;
    table.difficulty = 2;
    table.records = {Record(5, 60), Record(50, 60), Record(20, 60)};
    InsertRecord(table, Record(30, 60, 0, 0, 1));
    std::vector<int> depths;
    for (const RankRecord& r : table.records) depths.push_back(r.depth);
    EXPECT_EQ(depths, (std::vector<int>{50, 30, 20, 5}));
    EXPECT_EQ(table.newIndex, 1);

    RankTable reread;
    reread.difficulty = 2;
    LoadRankTable(reread);
    ASSERT_EQ(reread.records.size(), 4u);
    EXPECT_EQ(reread.records[1].depth, 30);
}

TEST_F(RankingTableTest, ARunIsRecordedOnceAndEveryNewRunIsRecordedAgain) {
    RecordRun(0, Record(10, 600));
    RecordRun(0, Record(99, 600));  // the defeat scene entered again: ignored
    EXPECT_EQ(rankTables[0].records.size(), 1u);
    EXPECT_EQ(runCounter, 1);
    EXPECT_EQ(shownDifficulty, 0);
    EXPECT_EQ(lastRunDifficulty, 0);
    EXPECT_EQ(rankTables[0].records[0].id, 1);

    // However the next run starts (the restart, or Escape held to the title), it is recorded.
    for (bool toTitle : {false, true}) {
        ResetRun(toTitle);
        RecordRun(3, Record(20, 600));
    }
    EXPECT_EQ(runCounter, 3);
    ASSERT_EQ(rankTables[3].records.size(), 2u);
    EXPECT_EQ(rankTables[3].newIndex, 1);
    EXPECT_EQ(rankTables[3].records[1].id, 3);
    EXPECT_EQ(shownDifficulty, 3);
    EXPECT_TRUE(std::filesystem::exists("save/ranking_111_3.dat"));
}

TEST_F(RankingTableTest, ADifficultyWithoutARankingIsNotRecorded) {
    for (int difficulty : {-1, 4}) {
        RecordRun(difficulty, Record(10, 600));
        EXPECT_FALSE(frameState.runResultRecorded);
        EXPECT_EQ(runCounter, 0);
        EXPECT_EQ(lastRunDifficulty, -1);
    }
}

}  // namespace
