/*
 * Keeps one chat log file for the process, named by the time it was opened, and appends
 * time-stamped lines to it. OpenChatLog closes the previous log first, so if the folder or file
 * cannot be made no log is open, the path is empty and WriteChatLog does nothing.
 */
#include "net/chat_log.h"

#include <cstdio>
#include <fstream>

#include "common/text_utils.h"
#include "kit/clock.h"
#include "kit/files.h"

namespace {
struct ChatLogFile {
    std::ofstream out;
    std::string path;
};

ChatLogFile chatLog;

// "20240315-140502" for a file name, or "[2024/03/15 14:05:02] " for a line.
std::string FileStamp(const DATEDATA& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", d.Year, d.Mon, d.Day, d.Hour,
                  d.Min, d.Sec);
    return text;
}

std::string LineStamp(const DATEDATA& d) {
    char text[40];
    std::snprintf(text, sizeof text, "[%04d/%02d/%02d %02d:%02d:%02d] ", d.Year, d.Mon, d.Day,
                  d.Hour, d.Min, d.Sec);
    return text;
}

DATEDATA Now() {
    DATEDATA now{};
    GetDateTime(&now);
    return now;
}
}  // namespace

void OpenChatLog(const std::string& folder) {
    CloseChatLog();
    if (!MakeFolder(folder)) return;
    std::string path = folder + "/clchat_" + FileStamp(Now()) + ".log";
    chatLog.out.open(path, std::ios::binary | std::ios::trunc);
    if (chatLog.out) chatLog.path = path;
}

void CloseChatLog() {
    if (chatLog.out.is_open()) chatLog.out.close();
    // A failed open or write leaves error flags on the stream; they are reset along with the path.
    chatLog.out.clear();
    chatLog.path.clear();
}

void WriteChatLog(const std::string& text) {
    if (!chatLog.out.is_open()) return;
    chatLog.out << LineStamp(Now()) << ReplaceControlCharacters(text) << '\n';
    // Flushing after each line hands it to the system at once, so it outlives a crash of the
    // program.
    chatLog.out.flush();
}

const std::string& ChatLogPath() {
    return chatLog.path;
}
