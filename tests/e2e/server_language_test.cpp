// The real server in English and in Japanese: its console, log and help follow the locale, the
// configuration's language= and --language, while what it says to players stays Japanese.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/e2e/server_harness.h"

namespace server_e2e {
namespace {

// The two start lines work as a pair: a test waits for one and checks that the other is absent, so
// both must match the server's wording exactly.
constexpr const char* kJapaneseStart = "サーバーを立てた";
constexpr const char* kEnglishStart = "Server started";
constexpr const char* kEnglishLogFile = "Log file: ";

// Each row sets one source against another. In the last but one, LANG asks for English, language=
// for English and --language for Japanese, and Japanese is expected: the command line beats the
// configuration. The row with "ja" under an English LANG shows the configuration beating the
// locale, while "auto" and the unknown "klingon" leave the choice to the locale.
TEST(ServerLanguage, TheLocaleThenTheConfigurationThenTheCommandLineDecide) {
    const struct {
        std::vector<std::string> arguments, environment;
        // With nullptr the config text stays empty, and ServerFixture then writes no configuration
        // file at all.
        const char* configured;  // the value of language=, or none
        bool inEnglish;
    } cases[] = {
        {{}, {}, nullptr, false},
        {{}, {"LANG=en_GB.UTF-8"}, nullptr, true},
        {{}, {"LANG=ja_JP.UTF-8"}, nullptr, false},
        {{}, {"LANG=C"}, nullptr, false},
        {{}, {"LANGUAGE=fr", "LANG=ja_JP.UTF-8"}, nullptr, true},
        {{}, {"LANG=en_US.UTF-8"}, "ja", false},
        {{}, {}, "en", true},
        {{}, {"LANG=en_US.UTF-8"}, "auto", true},
        {{}, {"LANG=en_US.UTF-8"}, "klingon", true},
        {{"--language", "ja"}, {"LANG=en_US.UTF-8"}, "en", false},
        {{"--language", "en"}, {}, "ja", true},
    };
    for (const auto& c : cases) {
        // The null check comes first because appending a null pointer to a std::string is
        // undefined. The label names the failing row in the test's report.
        std::string label = c.configured ? std::string("language=") + c.configured : "";
        for (const std::string& word : c.environment) label += " " + word;
        for (const std::string& word : c.arguments) label += " " + word;
        SCOPED_TRACE(label);
        std::string config = c.configured
                                 ? std::string("[Configs]\nlanguage=") + c.configured + "\n"
                                 : std::string();
        // The fixture lives inside the loop, so each row has its own folder, port and process, and
        // nothing saved by one row reaches the next. The harness sets LANG=C.UTF-8 before it
        // applies the row's entries, so a row without LANG runs under that.
        ServerFixture fixture(c.arguments, config, false, c.environment);
        ServerProcess& server = *fixture.server;
        ASSERT_TRUE(server.WaitForOutput(c.inEnglish ? kEnglishStart : kJapaneseStart))
            << server.output;
        // This means something only after the wait above: before the start line is out, the other
        // language would be absent too.
        EXPECT_EQ(server.output.find(c.inEnglish ? kJapaneseStart : kEnglishStart),
                  std::string::npos);
    }
}

TEST(ServerLanguage, AnEnglishConsoleAndLogStillSpeakJapaneseToThePlayers) {
    ServerFixture fixture({}, "[Configs]\nlanguage=en\n");
    ServerProcess& server = *fixture.server;
    // fixture.Started() cannot serve here, since it waits for the Japanese log file line, which
    // this server prints in English.
    ASSERT_TRUE(server.WaitForOutput(kEnglishLogFile));
    FakeClient ann(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    EXPECT_TRUE(server.WaitForOutput("1P : Ann joined"));

    server.Type("help");
    EXPECT_TRUE(server.WaitForOutput(
        "diff N : change the difficulty to N (1 Easy, 2 Normal, 3 Hard, 4 Expert) and save it"));
    server.Type("maxjoin 5");
    EXPECT_TRUE(server.WaitForOutput("Player limit changed: 5"));
    // --command answers with the console's lines.
    const std::string askRunning = "cd '" + fixture.folder + "' && '" + TARNOX_SERVER_PATH +
                                   "' --command 'maxjoin 4' --port " +
                                   std::to_string(fixture.port) + " 2>&1 </dev/null";
    // The shell changes into the server's folder first, and 2>&1 brings error messages into the
    // same pipe as the answer.
    FILE* answer = popen(askRunning.c_str(), "r");
    ASSERT_TRUE(answer);
    char line[256] = {};
    // fgets keeps the newline, so the expected text ends in one. With no answer it returns null,
    // which EXPECT_STREQ reports as a failure.
    EXPECT_STREQ(std::fgets(line, sizeof line, answer), "Player limit changed: 4\n");
    EXPECT_EQ(pclose(answer), 0);

    // 9 lies outside 1 to 4, so the server answers with the usage line. That reply is taken before
    // "restart" is typed, so that the next ServerSay can be matched to the restart.
    ann.Send(BuildChat("/diff 9"));
    auto numbers = ann.ReceiveKind(KindServerSay);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(ParseServerSay(*numbers), "使い方 : /diff N (1 Easy, 2 Normal, 3 Hard, 4 Expert)");
    server.Type("restart");
    auto restart = ann.ReceiveKind(KindServerSay);
    ASSERT_TRUE(restart);
    EXPECT_EQ(ParseServerSay(*restart), "オペレーターがゲームをリセットしました");
    EXPECT_TRUE(server.WaitForOutput("Restarting the game"));

    // The log file is written as the console shows it, and the configuration keeps the choice.
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    std::string log;
    // The log's name depends on when the server started, so whatever the folder holds is joined
    // and searched as one text.
    for (const auto& entry : std::filesystem::directory_iterator(fixture.folder + "/log"))
        log += ReadFile(entry.path().string());
    EXPECT_NE(log.find(kEnglishStart), std::string::npos) << log;
    EXPECT_NE(log.find("Server closed"), std::string::npos) << log;
    EXPECT_EQ(log.find(kJapaneseStart), std::string::npos) << log;
    EXPECT_NE(ReadFile(fixture.folder + "/save/server_config.ini").find("\nlanguage=en\n"),
              std::string::npos);
}

TEST(ServerLanguage, ALanguageWithoutACatalogueIsRefusedOnTheCommandLine) {
    ServerFixture fixture({"--language", "fr"});
    // Unlike LANGUAGE=fr or language=klingon above, which still let the server start, a bad
    // --language ends it with status 2. WaitForExit also reads the rest of the output, so the
    // message can be searched at once.
    EXPECT_EQ(fixture.server->WaitForExit(), 2);
    EXPECT_NE(fixture.server->output.find("--language needs ja or en, not \"fr\""),
              std::string::npos)
        << fixture.server->output;
}

}  // namespace
}  // namespace server_e2e
