/*
 * Reports readiness, heartbeats, status and shutdown to systemd through sd_notify. NotifyReady
 * fills the shared notifier record and switches it on; until then, and again after NotifyStopping,
 * the per-frame call returns at once. NotifyServiceFrame compares the clock with the times in that
 * record to decide what is due.
 */
#include "server/service_notify.h"

#include <systemd/sd-daemon.h>

#include <cstdint>
#include <string>

#include "kit/core/clock.h"
#include "server/files/server_config.h"
#include "server/game/game_cycle.h"
#include "server/game/participants.h"
#include "server/server_lifetime.h"

namespace {
// The heartbeat goes out this many times per watchdog period, so one late frame is no restart.
constexpr std::uint64_t kHeartbeatsPerPeriod = 4;
constexpr int kStatusEveryMs = 1000;

using Milliseconds = decltype(GetNowCount());

struct Notifier {
    bool ready = false;
    std::uint64_t watchdogUs = 0;  // 0 when no watchdog asks for heartbeats
    Milliseconds lastHeartbeatMs = 0;
    Milliseconds lastStatusMs = 0;
    std::string lastStatus;
} notifier;

const char* StateName(int state) {
    switch (state) {
        case StateWaiting:
            return "waiting for players";
        case StatePlaying:
            return "playing";
        case StateGameOver:
            return "game over";
        case StateCleared:
            return "cleared";
        case StateResetting:
            return "making a new world";
    }
    return "starting";
}

void SendStatus(const std::string& status) {
    notifier.lastStatus = status;
    notifier.lastStatusMs = GetNowCount();
    sd_notify(0, ("STATUS=" + status).c_str());
}
}  // namespace

std::string ServiceStatusLine(int port) {
    return "port " + std::to_string(port) + ", " + std::to_string(ActiveCount()) + "/" +
           std::to_string(MaxPlayers()) + " players, " + StateName(CurrentGameState());
}

void NotifyReady(int port) {
    // A fresh record drops the times and status left by an earlier run.
    notifier = Notifier{};
    notifier.ready = true;
    std::uint64_t usec = 0;
    // The first argument 0 keeps the watchdog's environment variables; a result of 0 or less
    // leaves heartbeats off.
    if (sd_watchdog_enabled(0, &usec) > 0) notifier.watchdogUs = usec;
    notifier.lastHeartbeatMs = GetNowCount();
    std::string status = ServiceStatusLine(port);
    notifier.lastStatus = status;
    notifier.lastStatusMs = GetNowCount();
    sd_notify(0, ("READY=1\nSTATUS=" + status).c_str());
}

void NotifyServiceFrame() {
    if (!notifier.ready) return;
    Milliseconds now = GetNowCount();
    if (notifier.watchdogUs > 0) {
        // Microseconds become milliseconds, then a quarter of the period: 30000000 gives 30000,
        // then 7500 ms between heartbeats.
        auto intervalMs =
            static_cast<Milliseconds>(notifier.watchdogUs / 1000 / kHeartbeatsPerPeriod);
        if (now - notifier.lastHeartbeatMs >= intervalMs) {
            notifier.lastHeartbeatMs = now;
            sd_notify(0, "WATCHDOG=1");
        }
    }
    if (now - notifier.lastStatusMs < kStatusEveryMs) return;
    std::string status = ServiceStatusLine(ServerPort());
    if (status != notifier.lastStatus) SendStatus(status);
    // The time moves on even when the line was unchanged, so it is built and compared about once a
    // second, not every frame.
    notifier.lastStatusMs = now;
}

void NotifyStopping() {
    if (!notifier.ready) return;
    // Cleared first, so a second call or a later frame sends nothing more.
    notifier.ready = false;
    sd_notify(0, "STOPPING=1\nSTATUS=shutting down");
}
