#include "kit/core/stop_signal.h"

#include <signal.h>

#include <csignal>

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) {
    stopRequested = 1;
}

// Without SA_RESTART: a call blocked in the kernel (a write to a full pipe, a send, a wait)
// returns EINTR, so the loop sees the stop at once instead of after the call ends, if ever.
void Catch(int signal) {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}
}  // namespace

void InstallStopSignalHandlers() {
    Catch(SIGINT);
    Catch(SIGTERM);
}

bool StopSignalReceived() {
    return stopRequested != 0;
}
