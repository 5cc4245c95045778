/*
 * Writes reports to standard error, flushed at once, unless an installed handler takes the message
 * box.
 */
#include "kit/core/error_log.h"

#include <cstdio>

namespace {
MessageBoxHandler messageBoxHandler = nullptr;
}

void ErrorLogAdd(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    // Empty text is tested first because back() needs a character; it prints a bare newline.
    if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

void ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxIcon icon) {
    // A handler that returns false leaves the message to standard error, as having none does.
    if (messageBoxHandler && messageBoxHandler(text, caption, icon)) return;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    messageBoxHandler = handler;
}
