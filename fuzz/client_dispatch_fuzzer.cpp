// The joined client's handling of server messages: each input is a stream of datagrams from the
// server (the sender and frame fields of a record are not used) to a client that has just been
// accepted into slot 0 of an empty online world.
#include <array>
#include <cstdint>

#include "client/app/session_dispatch.h"
#include "client/base/frame_state.h"
#include "client/chat/chat.h"
#include "client/chat/chat_log.h"
#include "client/input/input.h"
#include "client/lobby/online_menu.h"
#include "client/online/session.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "fuzz/datagram_stream.h"
#include "fuzz/scratch_folder.h"
#include "kit/core/clock.h"
#include "kit/core/random.h"
#include "net/messages.h"

namespace {
constexpr unsigned kSeed = 20261215;
constexpr int kOwnSlot = 0;
constexpr int kReachedRow = 5;
constexpr int kDifficulty = 1;
// The chat log grows by a line or two per input; it starts afresh this often.
constexpr int kInputsPerLog = 4096;

// Never freed: the players must outlive the program's own tables at exit.
std::array<CPlayer*, kSlotCount> ownedPlayers{};
int inputs = 0;

void ClearObjectLists() {
    for (auto* list : {&actors, &pendingActors, &effects, &pendingEffects}) {
        for (CObject* object : *list) delete object;
        list->clear();
    }
}

// An empty Normal world with eight players and a session the server has just accepted.
void JoinFreshWorld() {
    if (++inputs % kInputsPerLog == 0) {
        CloseChatLog();
        ClearScratch("log");
    }
    SRand(kSeed);
    map.CMap::ClearMap();
    map.difficulty = kDifficulty;
    frameState = FrameState{};
    playerOnline = PlayerOnlineLink{};
    chat = ChatState{};
    onlineMenu = OnlineMenu{};
    for (int index = 0; index < kSlotCount; ++index) {
        delete ownedPlayers[index];
        ownedPlayers[index] = new CPlayer(index);
    }
    session = ClientSession{};  // no socket: the client's own sends go nowhere
    session.state = SessionConnecting;
    DispatchServerDatagram(BuildJoinReply(kOwnSlot, kReachedRow, kDifficulty));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder("client_dispatch");
    UseVirtualClock(true);
    map.CMap::InitBlockTable();
    CreateInputDevices(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JoinFreshWorld();
    DatagramStream stream(ByteSpan(data, size));
    while (auto next = stream.Next()) {
        DispatchServerDatagram(next->bytes);
        // A disconnection or a refusal ended the session: the rest still reaches a joined client.
        session.state = SessionJoined;
        frameState.onlineActive = true;
    }
    for (std::uint8_t flag : map.bandLoaded) FUZZ_CHECK(flag <= 1);
    FUZZ_CHECK(map.difficulty >= 0 && map.difficulty <= 3);
    for (const CPlayer* player : ownedPlayers) {
        FUZZ_CHECK(player->pickLevel >= 0 && player->armourLevel >= 0);
    }
    FUZZ_CHECK(chat.lines.size() <= static_cast<std::size_t>(kChatLineLimit));
    // The effects an input made go now: at exit they would read as leaks.
    ClearObjectLists();
    return 0;
}
