/*
 * Starts the real client as a child process and judges it by its exit status, its printed output
 * and the files it leaves behind. Each test gets a fresh scratch folder from the fixture, so a
 * save folder found there was made by that test's own runs. Relative paths on the command line
 * resolve inside that folder, because the child changes into it before starting the client.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/client_harness.h"

using namespace client_e2e;
namespace fs = std::filesystem;

class ClientRunTest : public ::testing::Test {
  protected:
    ClientFolder client;
};

TEST_F(ClientRunTest, HeadlessRunWritesTheTitlePictureAndSavesOnExit) {
    ClientRun run = client.Run({"--headless", "--frames", "120", "--screenshot", "100:title.png",
                                "--virtual-clock", "--stats"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(client.Path("title.png")));
    // A PNG file begins with a non-text byte, so the letters are read from the second byte on.
    EXPECT_EQ(ReadText(client.Path("title.png")).substr(1, 3), "PNG");
    // The normal shut-down ran: settings and rankings were written.
    EXPECT_TRUE(fs::exists(client.Path("save/keyconf.ini")));
    EXPECT_TRUE(fs::exists(client.Path("save/ranking_111_0.dat")));
    // Searching backwards from position 0 can only match at the start, so the statistics must be
    // the first thing printed.
    EXPECT_EQ(run.out.rfind("stats frames=120 work_p50_ms=", 0), 0u) << run.out;
    EXPECT_NE(run.out.find(" fps="), std::string::npos);
}

TEST_F(ClientRunTest, BadCommandLinesAndScriptsStopBeforeTheFirstFrame) {
    struct Case {
        std::vector<std::string> arguments;
        std::string script;
        std::string message;
    } cases[] = {
        {{"--headless", "--bogus"}, "", "unknown option --bogus"},
        {{"--headless", "--frames"}, "", "--frames needs a value"},
        {{"--headless", "--frames", "ten"}, "", "--frames needs"},
        {{"--headless", "--screenshot", "abc"}, "", "--screenshot needs N:PATH"},
        {{"--headless", "--script", "missing.txt"}, "", "missing.txt"},
        {{"--headless", "--script", "bad.txt"}, "5 key ENTER down\n3 key ENTER up\n", "bad.txt:2:"},
        {{"--headless", "--script", "bad.txt"}, "1 jump 4\n", "bad.txt:1:"},
    };
    for (const Case& c : cases) {
        if (!c.script.empty()) client.WriteFile("bad.txt", c.script);
        ClientRun run = client.Run(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(client.Path("save"))) << "ran a frame for " << c.message;
    }
}

TEST_F(ClientRunTest, WithoutADisplayTheClientSaysHowToRunHeadless) {
    ClientRun run = client.Run({"--frames", "5"}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    // An exit status keeps only its low eight bits, so -1 would also arrive as 255.
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.err.find("DXライブラリ の初期化に失敗しました！"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos);
}

TEST_F(ClientRunTest, ScriptedCloseEndsTheRunLikeAClosedWindow) {
    client.WriteFile("close.txt", "# leave at once\n\n30 close\n");
    ClientRun run = client.Run(
        {"--headless", "--virtual-clock", "--script", "close.txt", "--frames", "5000", "--stats"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The count is 30, where the script closes the client, and not the 5000 given as the limit.
    EXPECT_EQ(run.out.rfind("stats frames=30 ", 0), 0u) << run.out;
    EXPECT_TRUE(fs::exists(client.Path("save/keyconf.ini")));
}
