#pragma once
// Waiting for a program the test started to end.
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <thread>

namespace e2e {

// Waits up to timeoutMs for the child process pid to end, looking every pollMs and calling
// meanwhile (when given) between looks. Its exit status, or -1 when it did not end in time or did
// not end normally; pid becomes -1 once the child is gone.
inline int WaitForChildExit(pid_t& pid, int timeoutMs, int pollMs,
                            const std::function<void()>& meanwhile = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs)) {
            return -1;
        }
        if (meanwhile) meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace e2e
