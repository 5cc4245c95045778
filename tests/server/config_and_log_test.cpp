/*
 * Checks the server's settings, the choice of its port and its log files. Configuration text is
 * parsed into a ServerConfig by ApplyConfigText and written by ConfigText, mostly without touching
 * the disk; the ServerFiles tests use the real file through an in-process server. The log tests
 * run in a scratch folder with a clock they set themselves, so file names and time stamps are
 * exact. Config(), the log and its date source are shared by the whole process, so tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "server/files/server_config.h"
#include "server/game/map_server.h"
#include "tests/server/server_test_fixture.h"

namespace {

TEST(ServerConfigFile, TheEightLinesInOrderThenTheKickBanTheHashTheNameDescriptionAndLanguage) {
    ServerConfig config;
    config.port = 40000;
    // The file counts difficulty from 1 and the program from 0, so 0 is written as "difficult=1".
    config.difficulty = 0;
    config.maxplayer = 3;
    EXPECT_EQ(ConfigText(config),
              "[Version]\nsaved=1110\n\n[Configs]\nport=40000\ndifficult=1\nmaxplayer=3\n"
              "kickban=5\nadminhash=\nname=\ndescription=\nlanguage=auto\n\n");
    config.kickban = 0;
    // The hash itself contains "=", as does the description further down, so a line must be split
    // at its first "=" only.
    config.adminHash = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA";
    ServerConfig read;
    ApplyConfigText(ConfigText(config), read);
    // Zero is a real setting, different from the default of 5. kickbanRead tells a file that has
    // the line from one that lacks it.
    EXPECT_EQ(read.kickban, 0);
    EXPECT_TRUE(read.kickbanRead);
    EXPECT_EQ(read.adminHash, config.adminHash);
    EXPECT_EQ(read.name, "");
    config.name = "深い坑道";
    config.description = "初心者歓迎 = どなたでも";
    ApplyConfigText(ConfigText(config), read);
    EXPECT_EQ(read.name, "深い坑道");
    EXPECT_EQ(read.description, "初心者歓迎 = どなたでも");
}

// The operator's language: a language's code, else (auto, nothing, or anything else) the locale's.
TEST(ServerConfigFile, TheLanguageIsACodeOrFollowsTheLocale) {
    struct Case {
        const char* text;
        std::optional<Language> language;
    };
    // A code must match exactly, so "English" does not count. The last line wins even when it is
    // unknown: "en" followed by "fr" leaves no language.
    const Case cases[] = {
        {"", std::nullopt},
        {"language=en\n", Language::English},
        {"language=ja\r\n", Language::Japanese},
        {"language=auto\n", std::nullopt},
        {"language=English\n", std::nullopt},
        {"language=\n", std::nullopt},
        {"language=en\nlanguage=fr\n", std::nullopt},
    };
    for (const Case& c : cases) {
        ServerConfig config;
        ApplyConfigText(std::string("[Configs]\nport=5\n") + c.text, config);
        EXPECT_EQ(config.language, c.language) << c.text;
        EXPECT_EQ(config.port, 5) << c.text;
        // No language is written as "auto", which must read back as no language again.
        ServerConfig again;
        ApplyConfigText(ConfigText(config), again);
        EXPECT_EQ(again.language, c.language) << c.text;
    }
    // The key comes before the section header and is therefore ignored.
    ServerConfig outside;
    ApplyConfigText("language=en\n[Configs]\n", outside);
    EXPECT_EQ(outside.language, std::nullopt);
}

// A name or description edited by hand is kept as one clean line within its limit.
TEST(ServerConfigFile, NamesAndDescriptionsAreCleanedAndCut) {
    struct Case {
        const char* line;
        const char* name;
    };
    // Control characters and bytes that are not valid UTF-8 each become "?". The limit is 40
    // bytes, and a character is not split: 38 digits plus the 3 bytes of あ make 41, so the whole
    // character goes and 38 bytes remain.
    const Case cases[] = {
        {"name=Plain", "Plain"},
        {"name=\tTab\x7f", "?Tab?"},
        {"name=\xff\xc3", "??"},
        {"name=0123456789012345678901234567890123456789X",
         "0123456789012345678901234567890123456789"},
        {"name=01234567890123456789012345678901234567あ", "01234567890123456789012345678901234567"},
    };
    for (const Case& c : cases) {
        ServerConfig config;
        ApplyConfigText(std::string("[Configs]\n") + c.line + "\n", config);
        EXPECT_EQ(config.name, c.name) << c.line;
    }
    ServerConfig config;
    ApplyConfigText("[Configs]\ndescription=" + std::string(300, 'd') + "\n", config);
    EXPECT_EQ(config.description, std::string(kMaxDescriptionBytes, 'd'));
}

TEST(ServerConfigFile, KeysCountOnlyInTheirSectionAndAreComparedExactly) {
    ServerConfig config;
    ApplyConfigText(
        "port=1\n"  // before any section
        "[Version]\nsaved=7\nport=2\n"
        "[Configs]\nport=3\n port=4\nPort=5\nport =6\ndifficult=0\nmaxplayer=5\nsaved=9\n"
        "=8\nmaxplayer\n",
        config);
    EXPECT_EQ(config.saved, 7);
    // Spaces around the key and a capital letter make it a different key, so only "port=3" counts.
    EXPECT_EQ(config.port, 3);
    // "difficult=0" is one below the first level, and becomes -1 when the 1 is taken off.
    EXPECT_EQ(config.difficulty, -1);
    // A line without "=" does not reset the value read earlier.
    EXPECT_EQ(config.maxplayer, 5);
}

TEST(ServerConfigFile, DamagedValuesKeepTheGameInRange) {
    ServerConfig config;
    ApplyConfigText("[Configs]\r\nport=99999999999\r\ndifficult=-2147483648\r\nmaxplayer=77\r\n",
                    config);
    EXPECT_EQ(config.port, INT_MAX);
    // Taking 1 off INT_MIN would overflow, so the value stays at INT_MIN. Writing adds the 1 back,
    // which gives -2147483647 and not the number that was read.
    EXPECT_EQ(config.difficulty, INT_MIN);
    EXPECT_EQ(ConfigText(config).find("difficult=-2147483647\n") != std::string::npos, true);
    // The configuration keeps 77 as read; the limit of 1 to 8 is applied when the value is put to
    // use.
    SetMaxPlayers(config.maxplayer);
    EXPECT_EQ(MaxPlayers(), 8);
    SetMaxPlayers(-4);
    EXPECT_EQ(MaxPlayers(), 1);
}

TEST(ServerConfigFile, AConfiguredPortOutsideOneTo65535MeansAsk) {
    for (auto [configured, used] :
         {std::pair{40000, 40000}, {65535, 65535}, {-1, -1}, {0, -1}, {65536, -1}, {INT_MIN, -1}}) {
        Config().port = configured;
        EXPECT_EQ(ConfiguredPort(), used) << configured;
    }
    // Config() outlives this test, so the last port tried must not stay in it.
    DiscardConfig();
}

class ServerFiles : public ServerInProcess {};

TEST_F(ServerFiles, NoFileIsWrittenAtStartAndAnUnwritableFolderIsSurvived) {
    // The fixture started without a file: the configuration is only written at shut-down.
    EXPECT_FALSE(std::filesystem::exists("save/server_config.ini"));
    EXPECT_TRUE(std::filesystem::is_directory("save"));
    // remove deletes a folder only when it is empty, so this step also relies on nothing having
    // been saved yet.
    std::filesystem::remove("save");
    std::ofstream("save") << "a file where the folder should be";
    EXPECT_FALSE(SaveConfig());
    Frame("maxjoin 4");  // saving fails, the command still acts
    EXPECT_EQ(MaxPlayers(), 4);
    std::filesystem::remove("save");
    std::filesystem::create_directory("save");
}

TEST_F(ServerFiles, ReloadTakesTheFileAgain) {
    std::ofstream("save/server_config.ini") << "[Configs]\nmaxplayer=2\n";
    Frame("reload");
    EXPECT_EQ(MaxPlayers(), 2);
    EXPECT_NE(LogText().find("] コンフィグをリロードした\n"), std::string::npos);
    // An older file without the kick ban is given the default and rewritten with it.
    EXPECT_EQ(Config().kickban, kDefaultKickBanMinutes);
    EXPECT_NE(server_e2e::ReadFile("save/server_config.ini").find("maxplayer=2\nkickban=5\n"),
              std::string::npos);
}

TEST(ServerPort, CommandLineAndPrompt) {
    // An argument counts only as "port=" with a number after it; otherwise the second parameter is
    // returned, here 123.
    EXPECT_EQ(ChoosePort({"x", "port=40000"}, -1), 40000);
    EXPECT_EQ(ChoosePort({"port", "port=", "ports=5"}, 123), 123);
    // A prompted number outside 1 to 65535 is replaced by 51200.
    EXPECT_EQ(PromptedPort(-1), 51200);
    EXPECT_EQ(PromptedPort(0), 51200);
    EXPECT_EQ(PromptedPort(70000), 51200);
    EXPECT_EQ(PromptedPort(40000), 40000);
}

// The log takes its date from a plain function, which can carry no state, so the time the tests
// set has to live outside the fixture.
DATEDATA fakeNow{2026, 3, 31, 23, 59, 58};
DATEDATA FakeDate() {
    return fakeNow;
}

class ServerLogFiles : public ::testing::Test {
  protected:
    // Log files are created under ./log, relative to the current folder, so the test moves into a
    // scratch folder first. The time is set again because other tests move it on to April.
    void SetUp() override {
        folder = server_e2e::ScratchFolder();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        fakeNow = {2026, 3, 31, 23, 59, 58};
        SetLogDateSource(FakeDate);
    }
    // The log is closed and the old current folder restored before the scratch folder, which held
    // both, is deleted.
    void TearDown() override {
        CloseLog();
        SetLogDateSource(nullptr);
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::filesystem::path previous;
};

TEST_F(ServerLogFiles, TheFileNameAndADayChange) {
    EXPECT_EQ(LogFileName({2026, 3, 31, 23, 59, 58}), "./log/server_20260331-235958.log");
    fakeNow = {2026, 3, 31, 23, 59, 58};
    OpenLog();
    Log("before midnight");
    fakeNow = {2026, 4, 1, 0, 0, 5};
    Log("after midnight");
    std::string old = server_e2e::ReadFile("log/server_20260331-235958.log");
    // The first line logged on a new day switches files. The old file ends with a note naming its
    // successor, already stamped with the new day, and the line itself goes to the new file.
    EXPECT_EQ(old,
              "[2026/03/31 23:59:58] before midnight\n"
              "[2026/04/01 00:00:05] ログファイルを変更した : ./log/server_20260401-000005.log\n");
    EXPECT_EQ(server_e2e::ReadFile("log/server_20260401-000005.log"),
              "[2026/04/01 00:00:05] after midnight\n");
    // The console shows the time without the date, newest line first.
    EXPECT_EQ(ConsoleLines().front(), "[00:00:05] after midnight");
}

TEST_F(ServerLogFiles, StartsInTheSameSecondKeepEveryEarlierFile) {
    // The clock stands still, so all three starts want the same name; the second and third get -2
    // and -3 instead of overwriting or appending.
    for (const char* line : {"first start", "second start", "third start"}) {
        OpenLog();
        Log(line);
        CloseLog();
    }
    EXPECT_EQ(server_e2e::ReadFile("log/server_20260331-235958.log"),
              "[2026/03/31 23:59:58] first start\n");
    EXPECT_EQ(server_e2e::ReadFile("log/server_20260331-235958-2.log"),
              "[2026/03/31 23:59:58] second start\n");
    EXPECT_EQ(CurrentLogFileName(), "./log/server_20260331-235958-3.log");
    EXPECT_EQ(server_e2e::ReadFile(CurrentLogFileName()), "[2026/03/31 23:59:58] third start\n");

    // A new day whose file exists already (a start in that second) moves on to a free name.
    std::ofstream("log/server_20260401-000005.log") << "kept\n";
    // This is the fourth start in that second, so the log opens as -4, and the day change is noted
    // there.
    OpenLog();
    fakeNow = {2026, 4, 1, 0, 0, 5};
    Log("after midnight");
    EXPECT_EQ(server_e2e::ReadFile("log/server_20260401-000005.log"), "kept\n");
    EXPECT_EQ(CurrentLogFileName(), "./log/server_20260401-000005-2.log");
    EXPECT_NE(server_e2e::ReadFile("log/server_20260331-235958-4.log")
                  .find("ログファイルを変更した : ./log/server_20260401-000005-2.log"),
              std::string::npos);
}

TEST_F(ServerLogFiles, ConsoleKeepsNineteenLinesAndNothingIsLoggedWhileClosed) {
    Log("not open");
    OpenLog();
    for (int i = 0; i < 30; ++i) Log("line " + std::to_string(i));
    EXPECT_EQ(ConsoleLines().size(), 19u);
    EXPECT_EQ(ConsoleLines().front(), "[23:59:58] line 29");
    EXPECT_EQ(ConsoleLines().back(), "[23:59:58] line 11");
    // Tab and escape are each replaced by "?", so a logged text cannot control the operator's
    // terminal.
    Log("tab\there\x1b");
    EXPECT_EQ(ConsoleLines().front(), "[23:59:58] tab?here?");
    EXPECT_EQ(server_e2e::ReadFile(CurrentLogFileName()).find("not open"), std::string::npos);
}

TEST_F(ServerLogFiles, AnUnopenableFileStillFeedsTheConsole) {
    // With a plain file named "log" the folder cannot exist, so no log file can be opened inside
    // it.
    std::ofstream("log") << "a file where the folder should be";
    OpenLog();
    Log("still here");
    EXPECT_EQ(ConsoleLines().front(), "[23:59:58] still here");
}

}  // namespace
