#pragma once
// The client's online code in a test: a scratch working folder, an empty online world with the
// eight players, and a fake server on a loopback port that sees what the session sends and
// answers as the test says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/online_frame.h"
#include "client/app/session_dispatch.h"
#include "client/base/frame_state.h"
#include "client/chat/chat.h"
#include "client/chat/chat_log.h"
#include "client/input/input.h"
#include "client/lobby/end_reasons.h"
#include "client/lobby/online_menu.h"
#include "client/lobby/server_list.h"
#include "client/online/session.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "kit/core/clock.h"
#include "kit/core/udp.h"
#include "kit/system/key_input.h"
#include "net/messages.h"
#include "tests/e2e/loopback.h"

namespace online_test {

using server_e2e::Bytes;
using server_e2e::FreeUdpPort;
using server_e2e::ReadFile;

// A UDP socket on a free port that plays the server.
class FakeServer {
  public:
    FakeServer() : port(FreeUdpPort()), socket_(MakeUDPSocket(port)) {}
    ~FakeServer() { DeleteUDPSocket(socket_); }

    // Every datagram that has arrived (waiting a little for the first, as loopback delivery may
    // lag on a busy machine); the client's port is learnt from them.
    std::vector<Datagram> Received() {
        for (int tries = 0; tries < 100 && CheckNetWorkRecvUDP(socket_) != 1; ++tries) usleep(1000);
        std::vector<Datagram> found;
        Datagram buffer(kMaxDatagramBytes);
        for (;;) {
            int fromPort = 0;
            int length =
                NetWorkRecvUDP(socket_, nullptr, &fromPort, buffer.data(), kMaxDatagramBytes, 0);
            if (length < 0) return found;
            clientPort_ = fromPort;
            found.emplace_back(buffer.begin(), buffer.begin() + length);
        }
    }
    // The waiting datagrams of one kind.
    std::vector<Datagram> ReceivedOfKind(int kind) {
        std::vector<Datagram> found;
        for (Datagram& d : Received()) {
            if (!d.empty() && d[0] == kind) found.push_back(std::move(d));
        }
        return found;
    }
    void Send(const Datagram& datagram) { SendTo(clientPort_, datagram); }
    void SendTo(int port, const Datagram& datagram) {
        NetWorkSendUDP(socket_, IPDATA{127, 0, 0, 1}, port, datagram.data(),
                       static_cast<int>(datagram.size()));
    }
    int ClientPort() const { return clientPort_; }

    const int port;

  private:
    int socket_;
    int clientPort_ = 0;
};

// Waits (briefly, in real time) until a datagram sent over loopback can be read, then pumps.
inline void PumpSoon() {
    for (int tries = 0; tries < 50; ++tries) {
        if (CheckNetWorkRecvUDP(session.socket) == 1) break;
        usleep(1000);
    }
    PumpOnlineSession();
}

// Pumps until a host name lookup started by Connect has finished (it runs on its own thread).
inline void PumpUntilLookedUp() {
    for (int tries = 0; tries < 2000 && session.state == SessionResolving; ++tries) {
        usleep(1000);
        PumpOnlineSession();
    }
}

// The online code between tests: nothing open, nobody joined, an empty Normal map.
class OnlineWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tarnox_online_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);

        map.CMap::InitBlockTable();
        map.CMap::ClearMap();
        map.difficulty = 1;
        frameState = FrameState{};
        playerOnline = PlayerOnlineLink{};
        CreateInputDevices(0);
        // Nothing held and no Escape tap left over from an earlier test's last frame: these tests
        // set keyHold themselves and never read raw input, which is what clears the tap.
        ApplyRawInput(RawInput{});
        for (int index = 0; index < kSlotCount; ++index) {
            players_.push_back(std::make_unique<CPlayer>(index));
        }
        if (session.socket >= 0) DeleteUDPSocket(session.socket);
        session = ClientSession{};
        chat = ChatState{};
        CloseChatLog();
        onlineMenu = OnlineMenu{};
        CloseServerList();
        FollowOnlineCamera();  // with nothing reached yet, the camera follows nobody
    }
    void TearDown() override {
        CloseServerList();
        serverList.basePort = DefaultPort;
        CloseChatLog();
        SetActiveKeyInput(-1);
        if (session.socket >= 0) DeleteUDPSocket(session.socket);
        session = ClientSession{};
        frameState = FrameState{};
        playerOnline = PlayerOnlineLink{};
        players_.clear();
        for (auto* list : {&actors, &pendingActors, &effects, &pendingEffects}) {
            for (CObject* object : *list) delete object;
            list->clear();
        }
        UseVirtualClock(false);
        std::filesystem::current_path(previousFolder_);
        std::filesystem::remove_all(folder_);
    }

    // Connects to the fake server and has it accept the client into slot.
    void JoinAs(int slot, int reachedRow = -1, int difficulty = 1) {
        ASSERT_EQ(Connect("localhost:" + std::to_string(server.port)), 0);
        usleep(2000);
        ASSERT_EQ(server.ReceivedOfKind(KindHello).size(), 1u);
        server.Send(BuildJoinReply(slot, reachedRow, difficulty));
        PumpSoon();
        ASSERT_EQ(session.state, SessionJoined);
    }
    // Delivers a datagram as if it had come from the server.
    static void FromServer(const Datagram& datagram) { DispatchServerDatagram(datagram); }

    CPlayer& Player(int index) { return *players_[index]; }

    FakeServer server;
    std::vector<std::unique_ptr<CPlayer>> players_;

  private:
    std::filesystem::path folder_;
    std::filesystem::path previousFolder_;
};

}  // namespace online_test
