// The player's files in the real client: what online.ini keeps is written as soon as it changes
// (a client killed afterwards loses nothing), and a save that fails is said on screen, naming the
// file, where a desktop player sees it.
#include <gtest/gtest.h>

#include <functional>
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

// Two files that cannot be saved, one mechanism: online.ini is a link into a folder that is not
// there (read as missing), and an address typed is a change; the screenshot folder is a file,
// and F12 takes a screenshot. The notice line names each file, and the run goes on.
TEST(SavedFiles, AFailedSaveIsSaidOnScreen) {
    const struct {
        const char* name;
        std::function<void(const ClientFolder&)> prepare;
        std::vector<std::string> script;
        const char* notice;
        const char* logged;
    } cases[] = {
        {"online.ini",
         [](const ClientFolder& folder) {
             fs::create_directories(folder.Path("save"));
             fs::create_symlink("../gone/online.ini", folder.Path("save/online.ini"));
         },
         kTypeAnAddress, "online.ini を保存できませんでした", "save/online.ini"},
        {"screenshot",
         [](const ClientFolder& folder) {
             folder.WriteFile("screenshots", "a file where the folder would be");
         },
         {"50 tap F12"},
         ".png を保存できませんでした",
         "screenshot could not be written"},
    };
    for (const auto& c : cases) {
        ClientFolder folder;
        c.prepare(folder);
        folder.WriteScript("script.txt", c.script);
        const ClientRun run = folder.Run({"--headless", "--virtual-clock", "--script", "script.txt",
                                          "--frames", "70", "--text-boxes", "--screenshot",
                                          "45:before.png", "--screenshot", "60:after.png"});
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(ReadText(folder.Path("before.png.boxes")).find(c.notice), std::string::npos)
            << c.name;
        const std::string after = ReadText(folder.Path("after.png.boxes"));
        EXPECT_NE(after.find(c.notice), std::string::npos) << c.name << ": " << after;
        EXPECT_NE(run.err.find(c.logged), std::string::npos) << c.name << ": " << run.err;
    }
}

}  // namespace
