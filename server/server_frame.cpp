/*
 * Runs one pass of the server, handling the operator's command and received requests before the
 * status broadcast and the time-out check.
 */
#include "server/server_frame.h"

#include "server/game/commands.h"
#include "server/game/dispatch.h"
#include "server/game/game_cycle.h"
#include "server/game/guard/command_log.h"
#include "server/game/guard/operators.h"
#include "server/game/guard/request_limits.h"
#include "server/game/session_upkeep.h"
#include "server/game/votes.h"

void ServerFrame(const std::optional<std::string>& consoleLine) {
    AdvanceLifeCycle();
    if (consoleLine) RunConsoleLine(*consoleLine);
    ReceiveAll();
    FinishLogins();
    FlushRequestSummaries();
    FlushCommandLogSummaries();
    VoteTick();
    // Every new state but the reset is announced on its first frame.
    BroadcastStatus(CurrentGameState() != StateResetting && StateFrames() == 0);
    CheckTimeouts();
    // Counting comes last, so StateFrames() is still 0 for the broadcast on a state's first frame.
    CountStateFrame();
}
