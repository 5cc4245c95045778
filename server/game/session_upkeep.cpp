#include "server/game/session_upkeep.h"

#include "kit/core/clock.h"
#include "net/messages.h"
#include "server/game/game_cycle.h"
#include "server/game/map_server.h"
#include "server/game/participant_events.h"
#include "server/game/participants.h"

namespace {
int statusCountdown = StatusPeriodFrames;
Millis lastStatusTime = 0;
int timeoutCountdown = TimeoutCheckFrames;
}  // namespace

void ResetSessionUpkeep() {
    statusCountdown = StatusPeriodFrames;
    lastStatusTime = 0;
    timeoutCountdown = TimeoutCheckFrames;
}

void BroadcastStatus(bool force) {
    if (!force && statusCountdown > 0) {
        statusCountdown -= 1;
        return;
    }
    SendToAll(BuildStatus(GameCodeOf(CurrentGameState()), ServerMap().difficulty));
    lastStatusTime = GetNowCount();
    statusCountdown = StatusPeriodFrames;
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
        Millis limit = p.Active() ? ActiveSilenceMs : ReservedSilenceMs;
        if (now - p.lastHeard >= limit) LeaveParticipant(p);
    }
    timeoutCountdown = TimeoutCheckFrames;
}
