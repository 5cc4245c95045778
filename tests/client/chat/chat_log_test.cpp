// The chat log's files: one per joined session, and never one that an earlier session wrote.
#include "client/chat/chat_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes over as they are on disk, so the newline checks below see what the
// log wrote.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ChatLog, AJoinInTheSameSecondKeepsTheEarlierSessionsLog) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    const fs::path folder =
        fs::temp_directory_path() / ("tarnox_chat_log_" + std::to_string(getpid()));
    fs::remove_all(folder);
    std::vector<std::string> paths;
    for (const char* line : {"first session", "second session", "third session"}) {
        // Each session opens its log without closing the previous one, and the loop runs fast
        // enough that the three normally start within one second.
        OpenChatLog(folder.string());
        WriteChatLog(line);
        paths.push_back(ChatLogPath());
    }
    CloseChatLog();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_NE(paths[0], paths[1]);
    EXPECT_NE(paths[1], paths[2]);
    EXPECT_NE(paths[0], paths[2]);
    const char* const lines[] = {"first session", "second session", "third session"};
    for (int i = 0; i < 3; ++i) {
        const std::string text = Contents(paths[i]);
        EXPECT_NE(text.find(std::string("] ") + lines[i] + "\n"), std::string::npos) << text;
        // The first newline must be the last byte. An empty file would pass this too, as npos
        // equals size() - 1 for size 0, but the search above has already failed it.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line per session: " << text;
    }
    fs::remove_all(folder);
}

}  // namespace
