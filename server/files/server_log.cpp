/*
 * Writes stamped lines to a dated file, to standard output when echo is on, and to a short list
 * kept for the console. The state is one static object plus the capture pointer, with no locking
 * here. Log drops lines until OpenLog has run; after that it changes files at the first line of a
 * new day, so a day without lines gets no file.
 */
#include "server/files/server_log.h"

#include <cstdio>
#include <fstream>

#include "common/date_stamps.h"
#include "common/log_file_name.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/core/files.h"
#include "kit/core/folders.h"

namespace {

struct ServerLog {
    bool open = false;
    std::ofstream file;
    std::string fileName;
    DATEDATA fileDate{};
    std::deque<std::string> consoleLines;
    bool echo = false;
    DateSource dateSource = nullptr;
};
ServerLog serverLog;
// Not owned: the vector must outlive the capture, which CaptureLog(nullptr) ends.
std::vector<std::string>* capture = nullptr;

DATEDATA Now() {
    if (serverLog.dateSource) return serverLog.dateSource();
    DATEDATA now{};
    GetDateTime(&now);
    return now;
}

std::string TwoDigits(int value) {
    return IntToText(value, 2);
}

bool SameDay(const DATEDATA& a, const DATEDATA& b) {
    return a.Year == b.Year && a.Mon == b.Mon && a.Day == b.Day;
}

void StartFile(const DATEDATA& date) {
    serverLog.fileDate = date;
    serverLog.fileName = UnusedLogFileName(LogFileName(date));
    // A file that cannot be opened refuses the lines; the server runs on. An existing file is
    // never cut short.
    serverLog.file.open(serverLog.fileName, std::ios::out | std::ios::app | std::ios::binary);
}

void WriteLine(const DATEDATA& now, const std::string& text) {
    std::string line = LineDateStamp(now) + text + "\n";
    if (serverLog.file.is_open()) {
        serverLog.file << line;
        // Flushed per line, so a crash of the process does not lose lines still sitting in the
        // stream's buffer.
        serverLog.file.flush();
    }
    if (serverLog.echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    serverLog.consoleLines.push_front("[" + TwoDigits(now.Hour) + ":" + TwoDigits(now.Min) + ":" +
                                      TwoDigits(now.Sec) + "] " + text);
    // The 20th line pushes out the oldest, which keeps the count at 19.
    if (serverLog.consoleLines.size() > kConsoleLineCount) serverLog.consoleLines.pop_back();
}
}  // namespace

std::string LogFileName(const DATEDATA& date) {
    return LogFolder() + "/server_" + FileDateStamp(date) + ".log";
}

void OpenLog() {
    // An ofstream creates no folders, so this comes before StartFile.
    MakeFolder(LogFolder());
    StartFile(Now());
    serverLog.open = true;
}

void CloseLog() {
    serverLog.file.close();
    serverLog.open = false;
}

void Log(const std::string& text) {
    if (!serverLog.open) return;
    std::string clean = ReplaceControlCharacters(text);
    DATEDATA now = Now();
    if (!SameDay(now, serverLog.fileDate)) {
        // The change is announced in the old file, then the new day's file takes the line.
        std::string next = UnusedLogFileName(LogFileName(now));
        // Log would recurse without end here, because fileDate still holds the old day. Going
        // through WriteLine also keeps this line out of the capture.
        WriteLine(now, Fill(Tr("ログファイルを変更した : %s"), {next}));
        // Opening a stream that is still open fails, so the old file is closed first.
        serverLog.file.close();
        StartFile(now);
    }
    WriteLine(now, clean);
    if (capture) capture->push_back(clean);
}

void CaptureLog(std::vector<std::string>* lines) {
    capture = lines;
}

const std::string& CurrentLogFileName() {
    return serverLog.fileName;
}

const std::deque<std::string>& ConsoleLines() {
    return serverLog.consoleLines;
}

void SetLogEcho(bool on) {
    serverLog.echo = on;
}

void SetLogDateSource(DateSource source) {
    serverLog.dateSource = source;
}
