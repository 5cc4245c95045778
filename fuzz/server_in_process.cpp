#include "fuzz/server_in_process.h"

#include <cstdio>

#include "fuzz/scratch_folder.h"
#include "kit/core/clock.h"
#include "kit/core/random.h"
#include "net/messages.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/dispatch.h"
#include "server/game/game_cycle.h"
#include "server/game/map_server.h"
#include "server/game/participant_events.h"
#include "server/game/participants.h"
#include "server/game/session_upkeep.h"
#include "server/game/votes.h"
#include "server/server_frame.h"
#include "server/server_lifetime.h"

namespace {
constexpr int kAnyFreePort = -1;
constexpr unsigned kWorldSeed = 1110;
// The log grows by a few lines per input; it starts afresh this often.
constexpr int kInputsPerLog = 4096;
int inputs = 0;

// The world of a new game, generated once: generating one per input would take most of the time.
CMapServer& FreshWorld() {
    static CMapServer world;
    return world;
}
}  // namespace

void OpenFuzzServer(const std::string& target) {
    EnterScratchFolder(target);
    UseVirtualClock(true);
    PrepareServer();
    if (!OpenServer(kAnyFreePort)) std::abort();
    SRand(kWorldSeed);
    StartFirstGame();
    FreshWorld() = ServerMap();
}

void ResetFuzzServer() {
    if (++inputs % kInputsPerLog == 0) {
        CloseLog();
        ClearScratch("log");
        OpenLog();
    }
    for (Participant& p : Participants()) {
        if (p.Connected()) LeaveParticipant(p);
    }
    // A command may have saved the configuration; the next input starts from the defaults.
    std::remove(Config().path.c_str());
    Config() = ServerConfig{};
    SetMaxPlayers(Config().maxplayer);
    ResetVote();
    ResetSessionUpkeep();
    // What a new game with nobody joined does, with the world copied in.
    ResetLifeCycle();
    ServerMap() = FreshWorld();
    ResetForNewGame();
    SRand(kWorldSeed);
    for (int sender = 0; sender < kJoinedSenders; ++sender) {
        DispatchFrom(sender, BuildHello(kHelloJoin));
        DispatchFrom(sender, BuildName(sender, "P" + std::to_string(sender)));
    }
}

void DispatchFrom(int sender, ByteSpan datagram) {
    Dispatch(kLoopback, kFirstSenderPort + sender, datagram);
}

void RunServerFrames(int count) {
    for (int i = 0; i < count; ++i) {
        ServerFrame(std::nullopt);
        AdvanceVirtualClock();
    }
}
