#include "server/server_frame.h"

#include "server/commands.h"
#include "server/dispatch.h"
#include "server/game_cycle.h"
#include "server/session_upkeep.h"
#include "server/votes.h"

void ServerFrame(const std::optional<std::string>& consoleLine) {
    AdvanceLifeCycle();
    if (consoleLine) RunCommand(nullptr, *consoleLine);
    ReceiveAll();
    VoteTick();
    // Every new state but the reset is announced on its first frame.
    BroadcastStatus(CurrentGameState() != StateResetting && StateFrames() == 0);
    CheckTimeouts();
    CountStateFrame();
}
