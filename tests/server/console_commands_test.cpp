// The operator's console commands are one table: "help" lists it, and a line no entry names is
// reported as before.
#include <gtest/gtest.h>

#include "server/game/commands.h"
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

}  // namespace
