// A player rebinds Dig in the real client, run headless from a script, and the new key works at
// once and is saved at shut-down.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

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
)";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsRebind, NewDigKeyWorksAtOnceAndIsSavedAtShutDown) {
    char pattern[] = "/tmp/tarnox_client_XXXXXX";
    fs::path folder = mkdtemp(pattern);
    fs::path assets = fs::path(TARNOX_RUNTIME_DIR) / "res";
    if (fs::exists(assets)) fs::create_directory_symlink(assets, folder / "res");
    std::ofstream(folder / "script.txt") << kScript;

    std::string command = "cd '" + folder.string() + "' && '" + TARNOX_CLIENT_PATH +
                          "' --headless --virtual-clock --frames 300 --stats --script script.txt"
                          " 2>/dev/null";
    FILE* program = popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, program)) output += buffer;
    int status = pclose(program);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(output.find("stats frames=48 "), std::string::npos) << output;
    std::string saved = ReadFile(folder / "save" / "keyconf.ini");
    EXPECT_NE(saved.find("\n0=17,31,30,32,57,44,37,16,\n"), std::string::npos) << saved;
    fs::remove_all(folder);
}

}  // namespace
