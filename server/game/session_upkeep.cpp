/*
 * Runs two frame countdowns, one for the status broadcast and one for dropping silent
 * participants. Both functions are meant to be called every frame and do their work only when
 * their countdown has reached 0.
 */
#include "server/game/session_upkeep.h"

#include "kit/core/clock.h"
#include "net/messages.h"
#include "server/game/game_cycle.h"
#include "server/game/map_server.h"
#include "server/game/participant_events.h"
#include "server/game/participants.h"

namespace {
int statusCountdown = kStatusPeriodFrames;
Millis lastStatusTime = 0;
int timeoutCountdown = kTimeoutCheckFrames;
}  // namespace

void ResetSessionUpkeep() {
    statusCountdown = kStatusPeriodFrames;
    lastStatusTime = 0;
    timeoutCountdown = kTimeoutCheckFrames;
}

void BroadcastStatus(bool force) {
    // From 180, calls 1 to 180 only count down and call 181 sends; a forced send restarts the full
    // period too.
    if (!force && statusCountdown > 0) {
        statusCountdown -= 1;
        return;
    }
    SendToAll(BuildStatus(GameCodeOf(CurrentGameState()), ServerMap().difficulty));
    lastStatusTime = GetNowCount();
    statusCountdown = kStatusPeriodFrames;
}

Millis LastStatusTime() {
    return lastStatusTime;
}

void CheckTimeouts() {
    if (timeoutCountdown > 0) {
        timeoutCountdown -= 1;
        return;
    }
    Millis now = GetNowCount();
    for (Participant& p : Participants()) {
        if (!p.Connected()) continue;
        Millis limit = p.Active() ? kActiveSilenceMs : kReservedSilenceMs;
        // Leaving only marks the record free in a fixed array, so the loop can carry on.
        if (now - p.lastHeard >= limit) LeaveParticipant(p);
    }
    timeoutCountdown = kTimeoutCheckFrames;
}
