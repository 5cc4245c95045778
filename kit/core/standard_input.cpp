#include "kit/core/standard_input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {
constexpr std::size_t kMaxLineBytes = 4096;
std::string pending;
bool inputEnded = false;
bool sourceChecked = false;

// Lines come from a person at a terminal, a pipe or a file. Anything else on descriptor 0 (a
// socket, a device) was not meant as a console: reading it would take commands from whoever
// writes there.
bool IsConsoleSource(int descriptor) {
    if (isatty(descriptor)) return true;
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return false;
    return S_ISFIFO(status.st_mode) || S_ISREG(status.st_mode);
}

// Moves whatever standard input holds now into pending, without waiting.
void ReadAvailable() {
    if (!sourceChecked) {
        sourceChecked = true;
        if (!IsConsoleSource(STDIN_FILENO)) inputEnded = true;
    }
    while (!inputEnded && pending.size() < kMaxLineBytes) {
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
    if (!whole && pending.size() < kMaxLineBytes && !(inputEnded && !pending.empty())) return false;
    if (!whole) end = std::min(pending.size(), kMaxLineBytes);
    *line = pending.substr(0, end);
    pending.erase(0, whole ? end + 1 : end);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
}

bool StandardInputEnded() {
    ReadAvailable();
    return inputEnded && pending.empty();
}

void GuardStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // open gives the lowest free descriptor, which is this one while it is closed.
        int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}
