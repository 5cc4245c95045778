// The player's files in the real client: what online.ini keeps is written as soon as it changes
// (a client killed afterwards loses nothing), and a save that fails is said on screen, naming the
// file, where a desktop player sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/client_harness.h"

namespace {

namespace fs = std::filesystem;
using client_e2e::ClientFolder;
using client_e2e::ClientRun;
using client_e2e::ReadText;

// Title: down to the online menu and into it; on the server list page Tab types an address,
// ":7000" is added to the one there and Enter keeps it.
const std::vector<std::string> kTypeAnAddress = {"10 tap S", "20 tap J", "40 tap 15",
                                                 "45 text \":7000\"", "50 tap ENTER"};

// The client is killed (no shut-down, no save at exit) once the address is in the file, or after
// a minute when it never is.
TEST(SavedFiles, AnAddressIsInOnlineIniBeforeTheClientIsKilled) {
    ClientFolder folder;
    folder.WriteFile("save/online.ini",
                     "[LastSession]\nname=Ann\nconnect=localhost\n\n"
                     "[RecentServers]\nserver1=192.0.2.7:9999\n");
    folder.WriteScript("script.txt", kTypeAnAddress);
    const std::string watch =
        std::string("'") + TARNOX_CLIENT_PATH +
        "' --headless --script script.txt & client=$!\n"
        "for tick in $(seq 600); do\n"
        "  grep -q connect=localhost:7000 save/online.ini 2>/dev/null && break\n"
        "  sleep 0.1\n"
        "done\n"
        "kill -9 $client; wait $client";
    const ClientRun run = folder.RunProgram("/bin/sh", {"-c", watch});
    EXPECT_EQ(run.status, 128 + 9) << run.err;  // killed, as a crash would end it
    const std::string saved = ReadText(folder.Path("save/online.ini"));
    EXPECT_NE(saved.find("name=Ann\nconnect=localhost:7000\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[RecentServers]\nserver1=192.0.2.7:9999\n"), std::string::npos) << saved;
}

// online.ini is a link into a folder that is not there: read as missing, and its save fails. An
// address typed on the online menu (Tab on the server list page, Enter to keep it) is a change:
// the notice line names the file, and the run goes on.
TEST(SavedFiles, AFailedSaveIsSaidOnScreen) {
    ClientFolder folder;
    fs::create_directories(folder.Path("save"));
    fs::create_symlink("../gone/online.ini", folder.Path("save/online.ini"));
    folder.WriteScript("script.txt",
                       {"10 tap S", "20 tap J", "40 tap 15", "45 text \":7000\"", "50 tap ENTER"});
    const ClientRun run = folder.Run({"--headless", "--virtual-clock", "--script", "script.txt",
                                      "--frames", "70", "--text-boxes", "--screenshot",
                                      "45:before.png", "--screenshot", "60:after.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string notice = "online.ini を保存できませんでした";
    EXPECT_EQ(ReadText(folder.Path("before.png.boxes")).find(notice), std::string::npos);
    const std::string after = ReadText(folder.Path("after.png.boxes"));
    EXPECT_NE(after.find(notice), std::string::npos) << after;
    EXPECT_NE(after.find("localhost:7000"), std::string::npos) << after;
    EXPECT_NE(run.err.find("save/online.ini"), std::string::npos) << run.err;
}

}  // namespace
