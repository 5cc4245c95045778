#include "kit/core/standard_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {
constexpr std::size_t MaxLineBytes = 4096;
std::string pending;
bool inputEnded = false;

// Moves whatever standard input holds now into pending, without waiting.
void ReadAvailable() {
    while (!inputEnded && pending.size() < MaxLineBytes) {
        pollfd waiting{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&waiting, 1, 0);
        if (ready == 0) return;
        if (ready < 0) {
            if (errno == EINTR) return;
            inputEnded = true;
            return;
        }
        if (waiting.revents & POLLNVAL) {
            inputEnded = true;
            return;
        }
        char buffer[512];
        ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count > 0) {
            pending.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
            inputEnded = true;
        } else {
            return;
        }
    }
}
}  // namespace

bool PollStandardInputLine(std::string* line) {
    ReadAvailable();
    std::size_t end = pending.find('\n');
    bool whole = end != std::string::npos;
    if (!whole && pending.size() < MaxLineBytes && !(inputEnded && !pending.empty())) return false;
    if (!whole) end = std::min(pending.size(), MaxLineBytes);
    *line = pending.substr(0, end);
    pending.erase(0, whole ? end + 1 : end);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
}

bool StandardInputEnded() {
    ReadAvailable();
    return inputEnded && pending.empty();
}
