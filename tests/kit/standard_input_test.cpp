// Standard input as the console: what stands on descriptors 0-2 and what counts as a console.
// Each case runs in a child process, whose descriptors it may change freely.
#include "kit/core/standard_input.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// Runs check in a child; true when it returned true there.
bool InChild(const std::function<bool()>& check) {
    pid_t child = fork();
    if (child == 0) _exit(check() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsDevNull(int descriptor) {
    struct stat opened {
    }, null{};
    return fstat(descriptor, &opened) == 0 && stat("/dev/null", &null) == 0 &&
           opened.st_rdev == null.st_rdev && S_ISCHR(opened.st_mode);
}

TEST(StandardDescriptors, EachClosedOneIsFilledWithDevNullBeforeASocketCanTakeIt) {
    for (int closed = STDIN_FILENO; closed <= STDERR_FILENO; ++closed) {
        EXPECT_TRUE(InChild([closed] {
            close(closed);
            GuardStandardDescriptors();
            int socketHandle = socket(AF_INET, SOCK_DGRAM, 0);
            return socketHandle > STDERR_FILENO && IsDevNull(closed);
        })) << "descriptor "
            << closed;
    }
    // Open descriptors are left as they are.
    EXPECT_TRUE(InChild([] {
        int ends[2];
        if (pipe(ends) != 0 || dup2(ends[0], STDIN_FILENO) < 0) return false;
        GuardStandardDescriptors();
        return !IsDevNull(STDIN_FILENO);
    }));
}

TEST(StandardDescriptors, OnlyATerminalPipeOrFileIsReadAsTheConsole) {
    // A socket on descriptor 0 is never read, whatever arrives on it.
    EXPECT_TRUE(InChild([] {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return false;
        dup2(pair[0], STDIN_FILENO);
        const std::string command = "diff 4\n";
        if (write(pair[1], command.data(), command.size()) < 0) return false;
        std::string line;
        return !PollStandardInputLine(&line) && StandardInputEnded();
    }));
    // A pipe is.
    EXPECT_TRUE(InChild([] {
        int ends[2];
        if (pipe(ends) != 0) return false;
        dup2(ends[0], STDIN_FILENO);
        const std::string command = "diff 4\n";
        if (write(ends[1], command.data(), command.size()) < 0) return false;
        std::string line;
        return PollStandardInputLine(&line) && line == "diff 4";
    }));
}

}  // namespace
