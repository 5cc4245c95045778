/*
 * Appends stamped chat lines to a file that stays open between calls. OpenChatLog picks an unused
 * name, and until it succeeds WriteChatLog does nothing.
 */
#include "client/chat/chat_log.h"

#include <cstdio>
#include <fstream>

#include "common/date_stamps.h"
#include "common/log_file_name.h"
#include "common/text_utils.h"
#include "kit/core/clock.h"
#include "kit/core/files.h"

namespace {
struct ChatLogFile {
    std::ofstream out;
    std::string path;
};

ChatLogFile chatLog;

DATEDATA Now() {
    DATEDATA now{};
    GetDateTime(&now);
    return now;
}
}  // namespace

void OpenChatLog(const std::string& folder) {
    // Closing first also empties the path, so ChatLogPath stays empty if a step below fails.
    CloseChatLog();
    if (!MakeFolder(folder)) return;
    std::string path = UnusedLogFileName(folder + "/clchat_" + FileDateStamp(Now()) + ".log");
    chatLog.out.open(path, std::ios::binary | std::ios::app);
    if (chatLog.out) chatLog.path = path;
}

void CloseChatLog() {
    if (chatLog.out.is_open()) chatLog.out.close();
    // Drops failure flags left by an earlier open or write.
    chatLog.out.clear();
    chatLog.path.clear();
}

void WriteChatLog(const std::string& text) {
    if (!chatLog.out.is_open()) return;
    chatLog.out << LineDateStamp(Now()) << ReplaceControlCharacters(text) << '\n';
    chatLog.out.flush();
}

const std::string& ChatLogPath() {
    return chatLog.path;
}
