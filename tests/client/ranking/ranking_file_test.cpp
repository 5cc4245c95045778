// The ranking files: their line format, round trips, damaged and hand-edited input, failed
// writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/ranking/ranking.h"

namespace {

namespace fs = std::filesystem;

class RankingFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("tarnox_rankfile_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and its files would
        // spoil the checks.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Must agree with the 0 that ends the name in File(), or the tests would look at another
        // file than the one saved.
        table_.difficulty = 0;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Save() const { return folder_.string(); }
    fs::path File() const { return folder_ / "ranking_111_0.dat"; }
    void WriteFile(const std::string& text) const {
        // Binary mode keeps line ends as written, which the damaged-file test relies on for its
        // "\r\n".
        std::ofstream(File(), std::ios::binary) << text;
    }
    std::string ReadFile() const {
        std::ifstream in(File(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    RankTable table_;
};

// Compares the five fields a line holds. The id is not among them, so a record read from text must
// have 0 there; the line is passed along to name the failing case.
void ExpectRecord(const RankRecord& r, std::array<int, 5> values, const std::string& line) {
    EXPECT_EQ(r.players, values[0]) << line;
    EXPECT_EQ(r.depth, values[1]) << line;
    EXPECT_EQ(r.pickaxe, values[2]) << line;
    EXPECT_EQ(r.armour, values[3]) << line;
    EXPECT_EQ(r.frames, values[4]) << line;
    EXPECT_EQ(r.id, 0) << line;
}

TEST_F(RankingFileTest, FileNamesFollowFormatAndDifficulty) {
    RankTable table;
    table.difficulty = 3;
    EXPECT_EQ(RankFilePath(table), "./save/ranking_111_3.dat");
}

TEST_F(RankingFileTest, LinesParseWithDefaultsForMissingPiecesAndZeroForNonNumbers) {
    // A frames piece that is absent reads as INT_MAX, but one that is present and empty reads as
    // 0: "1<>2<>3<>4<>" ends in INT_MAX, "<><><><><>" in 0. The other four fields fall back to 0
    // either way, and a number too large for an int stops at INT_MAX.
    constexpr int kNoTime = INT_MAX;
    struct Case {
        std::string line;
        std::array<int, 5> values;
    } cases[] = {
        {"2<>149<>5<>4<>30212<>", {2, 149, 5, 4, 30212}},
        {"2<>149<>5<>4<>30212", {2, 149, 5, 4, 30212}},  // closing "<>" lost
        {"1<>2<>3<>4<>", {1, 2, 3, 4, kNoTime}},         // frames missing
        {"1<>2<>", {1, 2, 0, 0, kNoTime}},
        {"7", {7, 0, 0, 0, kNoTime}},
        {"abc", {0, 0, 0, 0, kNoTime}},
        {"x<>12abc<><> 7<>-3<>", {0, 12, 0, 7, -3}},  // junk, empty piece, spaces, sign
        {"1<>2<>3<>4<>5<>6<>7<>", {1, 2, 3, 4, 5}},   // extra pieces ignored
        {"1<>99999999999999999999<>0<>0<>0<>", {1, INT_MAX, 0, 0, 0}},
        {"<><><><><>", {0, 0, 0, 0, 0}},
        {" ", {0, 0, 0, 0, kNoTime}},
    };
    for (const Case& c : cases) ExpectRecord(ParseRankLine(c.line), c.values, c.line);
}

TEST_F(RankingFileTest, RoundTripKeepsEveryRecordInListOrder) {
    // The depths 149, 1999, -1, 0 follow no order, so sorting on save or load would show. The ids
    // 7 and 2 must not reach the file.
    table_.records = {{2, 149, 5, 4, 30212, 7},
                      {1, 1999, 12, 11, 3660, 0},
                      {4, -1, 0, 0, INT_MAX, 2},
                      {1, 0, 0, 0, 0, 0}};
    SaveRankTable(table_, Save());
    EXPECT_EQ(ReadFile(),
              "2<>149<>5<>4<>30212<>\n1<>1999<>12<>11<>3660<>\n4<>-1<>0<>0<>2147483647<>\n"
              "1<>0<>0<>0<>0<>\n");

    RankTable loaded;
    LoadRankTable(loaded, Save());
    ASSERT_EQ(loaded.records.size(), table_.records.size());
    for (size_t i = 0; i < loaded.records.size(); ++i) {
        const RankRecord& r = table_.records[i];
        ExpectRecord(loaded.records[i], {r.players, r.depth, r.pickaxe, r.armour, r.frames},
                     std::to_string(i));
    }
    EXPECT_EQ(FormatRankLine(loaded.records[0]), "2<>149<>5<>4<>30212<>");
}

TEST_F(RankingFileTest, AMissingFileGivesAnEmptyRankingAndAMissingFolderIsCreated) {
    // Starts with a record in the table, so that an empty one afterwards proves the load cleared
    // it.
    table_.records = {{1, 1, 1, 1, 1, 0}};
    std::string save = (folder_ / "save").string();
    LoadRankTable(table_, save);
    EXPECT_TRUE(table_.records.empty());
    EXPECT_TRUE(fs::is_directory(save));
}

TEST_F(RankingFileTest, ADamagedFileIsReadLineByLineAndNeverShrinksOnSave) {
    // Windows line ends, a byte-order mark, empty lines, junk, a line without an end.
    WriteFile(
        "\xEF\xBB\xBF"
        "3<>500<>6<>5<>9000<>\r\n\r\n\n\ngarbage\n1<>\n<>\n1<>700<>2<>2<>8000");
    LoadRankTable(table_, Save());
    // Blank lines, with or without "\r", give no record. The five others give one each: the full
    // line, "garbage", "1<>", "<>" and the last line without an end.
    ASSERT_EQ(table_.records.size(), 5u);
    ExpectRecord(table_.records[0], {3, 500, 6, 5, 9000}, "first");
    ExpectRecord(table_.records[1], {0, 0, 0, 0, INT_MAX}, "garbage");
    ExpectRecord(table_.records[4], {1, 700, 2, 2, 8000}, "last");

    RankRecord run{1, 600, 3, 3, 7000, 1};
    table_.newId = 1;
    table_.records.push_back(run);
    SaveRankTable(table_, Save());
    RankTable reread;
    LoadRankTable(reread, Save());
    // Five read and one added. Damaged lines are written back with their default values instead of
    // being dropped, so saving loses no line.
    EXPECT_EQ(reread.records.size(), 6u);
}

TEST_F(RankingFileTest, ManyLinesAndSeparatorsLoadWithoutTrouble) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "1<>" + std::to_string(i) + "<>0<>0<>60<>\n";
    text += std::string(1 << 20, '\n');
    text += std::string(2 << 20, '<');  // a megabyte of "<<" and no line end
    WriteFile(text);
    LoadRankTable(table_, Save());
    // The 20000 numbered lines give a record each, the million empty ones none, and the long run
    // of "<" counts as one junk line. At about 3.5 megabytes the text is well below the size that
    // blocks saving.
    EXPECT_EQ(table_.records.size(), 20001u);
    EXPECT_FALSE(table_.saveBlocked);
}

TEST_F(RankingFileTest, AFileTooLargeToReadIsLeftUntouched) {
    WriteFile("1<>5<>0<>0<>60<>\n");
    // The file still begins with a valid line, so an empty table shows that it was refused whole
    // and not read in part.
    fs::resize_file(File(), (64u << 20) + 1);  // sparse: costs no disk
    LoadRankTable(table_, Save());
    EXPECT_TRUE(table_.records.empty());
    EXPECT_TRUE(table_.saveBlocked);

    table_.records.push_back({1, 9, 0, 0, 60, 1});
    testing::internal::CaptureStderr();
    // Loading set saveBlocked, and saving obeys it: it reports on stderr and writes nothing.
    // Otherwise this one record would replace a file whose contents were never read.
    SaveRankTable(table_, Save());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fs::file_size(File()), (64u << 20) + 1);
    EXPECT_EQ(table_.records.size(), 1u);
}

TEST_F(RankingFileTest, AFailedWriteIsReportedAndLeavesNoFileBehind) {
    WriteFile("not a folder");
    // No user can create a folder below a plain file, so the write fails whatever rights the test
    // runs with.
    std::string save = (File() / "save").string();  // a folder below a plain file
    table_.records = {{1, 9, 0, 0, 60, 1}};
    testing::internal::CaptureStderr();
    SaveRankTable(table_, save);
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("ranking_111_0.dat"), std::string::npos) << report;
    // The record stays in memory although it could not be stored.
    EXPECT_EQ(table_.records.size(), 1u);
    EXPECT_EQ(ReadFile(), "not a folder");
    // The plain file must be the sole entry left, so a temporary or half-written file would fail
    // here.
    for (const auto& entry : fs::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename(), "ranking_111_0.dat");
    }
}

}  // namespace
