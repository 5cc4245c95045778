// The operator's console commands are one table: "help" lists it, and a line no entry names is
// reported as before.
#include <gtest/gtest.h>

#include <fstream>

#include "server/files/server_config.h"
#include "server/game/commands.h"
#include "server/game/guard/bans.h"
#include "tests/server/server_test_fixture.h"

namespace {

using ConsoleCommands = ServerInProcess;

TEST_F(ConsoleCommands, HelpListsEveryCommandAndUnknownLinesAreReported) {
    Frame("help");
    const std::string log = LogText();
    for (const char* line : {"kick N : ", "say TEXT : ", "ban N|A.B.C.D [MINUTES] : ", "bans : ",
                             "adminpass [PASSWORD] : ", "reload : ", "name [TEXT] : ",
                             "description [TEXT] : ", "help : "})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(ConsoleCommandHelp().size(), 15u);
    Frame("frobnicate now");
    EXPECT_NE(LogText().find("未定義のコマンド : frobnicate now\n"), std::string::npos);
}

// What one console line logged, and whether it did what it was asked.
struct Outcome {
    bool done;
    std::string logged;
};
Outcome RunLine(const std::string& line) {
    std::vector<std::string> lines;
    CaptureLog(&lines);
    bool done = RunConsoleLine(line);
    CaptureLog(nullptr);
    std::string logged;
    for (const std::string& text : lines) logged += text + "\n";
    return {done, logged};
}

// Every command tells whether it did what it was asked, and a refusal says why: a command that did
// nothing is no success.
TEST_F(ConsoleCommands, EachCommandSaysWhetherItDidWhatItWasAskedAndARefusalWhy) {
    ASSERT_NE(CurrentGameState(), StatePlaying);
    struct Case {
        const char* line;
        bool done;
        const char* logged;  // a line the command logs
    };
    const Case cases[] = {
        {"kick 9", false, "使い方 : kick 番号 (1-8)"},
        {"kick", false, "使い方 : kick 番号 (1-8)"},
        {"kick 3", false, "3P には誰もいない"},
        {"diff 7", false, "使い方 : diff N (1 Easy, 2 Normal, 3 Hard, 4 Expert)"},
        {"hard x", false, "使い方 : diff N (1 Easy, 2 Normal, 3 Hard, 4 Expert)"},
        {"maxjoin 0", false, "使い方 : maxjoin 人数 (1-8)"},
        {"maxjoin 9", false, "使い方 : maxjoin 人数 (1-8)"},
        {"reset", false, "プレイ中のゲームがないのでリセットしなかった"},
        {"say", false, "使い方 : say 文章"},
        {"unban 203.0.113.9", false, "203.0.113.9 は BAN されていない"},
        {"ban 9", false, "使い方 : ban 番号 [分] / ban A.B.C.D [分]"},
        {"frobnicate", false, "未定義のコマンド : frobnicate"},
        {"diff 2", true, ""},
        {"maxjoin 4", true, "最大参加人数を変更 : 4 人"},
        {"say hi", true, "! Server > hi"},
        {"ban 203.0.113.9 5", true, "203.0.113.9 を 5 分間 BAN した"},
        {"unban 203.0.113.9", true, "203.0.113.9 の BAN を解除した"},
        {"bans", true, "BAN リスト : 0 件"},
        {"name Tarnox", true, "サーバー名を変更 : Tarnox"},
        {"help", true, "kick N : "},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunLine(c.line);
        EXPECT_EQ(outcome.done, c.done) << c.line << "\n" << outcome.logged;
        EXPECT_NE(outcome.logged.find(c.logged), std::string::npos) << c.line << "\n"
                                                                    << outcome.logged;
        if (!c.done) {
            EXPECT_FALSE(outcome.logged.empty()) << c.line << " gave no reason";
        }
    }
}

// A change that cannot be saved did not do what it was asked, and says so.
TEST_F(ConsoleCommands, ACommandWhoseChangeCannotBeSavedFails) {
    // A file where the folders must be: nothing can be written there, whoever runs the test.
    std::ofstream(folder + "/not-a-folder") << "a file";
    const std::string savedPath = Config().path;
    Config().path = folder + "/not-a-folder/server_config.ini";
    for (const char* line :
         {"diff 2", "maxjoin 3", "name Tarnox", "description x", "adminpass pw", "adminpass"}) {
        Outcome outcome = RunLine(line);
        EXPECT_FALSE(outcome.done) << line;
        EXPECT_NE(outcome.logged.find("設定ファイルを保存できない"), std::string::npos)
            << line << "\n"
            << outcome.logged;
    }
    Config().path = savedPath;

    std::filesystem::create_directories(BanFilePath() + "/in-the-way");
    for (const char* line : {"ban 203.0.113.9 5", "unban 203.0.113.9"}) {
        Outcome outcome = RunLine(line);
        EXPECT_FALSE(outcome.done) << line;
        EXPECT_NE(outcome.logged.find("BAN リストを保存できなかった"), std::string::npos)
            << line << "\n"
            << outcome.logged;
    }
}

}  // namespace
