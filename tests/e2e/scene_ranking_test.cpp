// The ranking files as the real client finds them: damaged, hand-edited or absurdly large, read
// at start-up, shown, and written back at exit without losing a record.
#include <gtest/gtest.h>

#include "tests/e2e/scene_harness.h"

namespace {

using namespace scene_e2e;

TEST(SceneRanking, DamagedFilesAreShownAndWrittenBackWithEveryRecordAndHugeOnesLeftAlone) {
    SceneClient client;
    client.WriteFile("save/ranking_111_1.dat",
                     "2<>149<>5<>4<>30212<>\r\n\r\n\ngarbage\n1<>7\n<><><>\n3<>1999<>12<>11<>3660");
    client.WriteFile("save/ranking_111_2.dat", "1<>5<>0<>0<>60<>\n");
    constexpr std::uintmax_t kHuge = (64u << 20) + 1;
    fs::resize_file(client.Path("save/ranking_111_2.dat"), kHuge);  // sparse

    // Open the ranking from the title (Normal, the page shown before any run), leave it, quit.
    std::vector<std::string> script = {"5 tap S", "7 tap S", "9 tap S", "11 tap J", "45 tap J"};
    int end = QuitFromTitle(50, 3, &script);
    ASSERT_EQ(client.Play(script, 90, {20}), 0) << client.errors;
    EXPECT_EQ(client.FramesRun(), end);
    EXPECT_TRUE(ShowsRankingHeading(client.Shot(20)));
    EXPECT_EQ(client.Shot(20).Count(kYellow, 0, 0, 799, 599), 0) << "no run recorded yet: no NEW";

    // Every line that was not empty is still a record, now in the regular form.
    EXPECT_EQ(ReadText(client.Path("save/ranking_111_1.dat")),
              "2<>149<>5<>4<>30212<>\n"
              "0<>0<>0<>0<>2147483647<>\n"
              "1<>7<>0<>0<>2147483647<>\n"
              "0<>0<>0<>0<>2147483647<>\n"
              "3<>1999<>12<>11<>3660<>\n");
    EXPECT_EQ(fs::file_size(client.Path("save/ranking_111_2.dat")), kHuge);
    EXPECT_NE(client.errors.find("ranking_111_2.dat"), std::string::npos) << client.errors;
    EXPECT_EQ(ReadText(client.Path("save/ranking_111_0.dat")), "");
    EXPECT_FALSE(fs::exists(client.Path("save/ranking_111_1.dat.tmp")));
}

}  // namespace
