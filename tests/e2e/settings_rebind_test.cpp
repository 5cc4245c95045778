// A player rebinds Dig in the real client, run headless from a script, and the new key works at
// once and is saved at shut-down.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/client_harness.h"

namespace {

using namespace client_e2e;

// Title: "設定"; settings: the keyboard page, row 5 (Dig); wait for a key. The Decide key held
// on is not taken, Escape cancels, then Z becomes Dig. Z as Decide then leaves the page, the
// settings and, on "終了", the program, long before the frame limit.
const char* const kScript = R"(2 tap S
4 tap S
6 tap J
8 tap J
10 tap S
12 tap S
14 tap S
16 tap S
18 tap S
20 key J down
24 key J up
26 tap ESC
28 tap J
30 tap Z
32 tap S
34 tap S
36 tap S
38 tap Z
40 tap W
42 tap Z
44 tap S
46 tap S
48 tap Z
50 tap A
52 tap Z
)";

TEST(SettingsRebind, NewDigKeyWorksAtOnceAndIsSavedAtShutDown) {
    ClientFolder client;
    client.WriteFile("script.txt", kScript);
    ClientRun run = client.Run(
        {"--headless", "--virtual-clock", "--frames", "300", "--stats", "--script", "script.txt"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("stats frames=52 "), std::string::npos) << run.out;
    std::string saved = ReadText(client.Path("save/keyconf.ini"));
    EXPECT_NE(saved.find("\n0=17,31,30,32,57,44,37,16,\n"), std::string::npos) << saved;
}

}  // namespace
