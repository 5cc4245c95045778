#pragma once
// An in-process server in a scratch folder, on a free loopback port, with the virtual clock, so
// that frames and time-outs are counted exactly.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "kit/core/clock.h"
#include "server/files/server_log.h"
#include "server/game/game_cycle.h"
#include "server/game/participant_events.h"
#include "server/game/participants.h"
#include "server/server_frame.h"
#include "server/server_lifetime.h"
#include "tests/e2e/server_harness.h"

class ServerInProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = server_e2e::ScratchFolder();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        UseVirtualClock(true);
        PrepareServer();
        port = server_e2e::FreeUdpPort();
        ASSERT_TRUE(OpenServer(port));
        StartFirstGame();
    }
    void TearDown() override {
        CloseServer();
        UseVirtualClock(false);
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    void Frame(const std::optional<std::string>& console = std::nullopt) {
        ServerFrame(console);
        AdvanceVirtualClock();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames until the state differs from the current one; returns how many it took.
    int FramesUntilStateChanges(int limit = 2000) {
        int state = CurrentGameState();
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (CurrentGameState() != state) return i;
        }
        return -1;
    }
    // A participant made active and in play without a network client.
    Participant& Player(int slot) {
        Participant& p = Participants()[slot];
        if (!p.Connected()) {
            p.connection = ConnectionReserved;
            MarkActive(p);
        }
        p.inPlay = true;
        return p;
    }
    // A fake client joined through the socket, with frames run for each step.
    int Join(server_e2e::FakeClient& client, const std::string& name) {
        client.Send(BuildHello(kHelloJoin));
        Frame();
        auto reply = client.ReceiveKind(KindJoinReply, 200);
        if (!reply) return -1;
        client.slot = (*reply)[1];
        client.Send(BuildName(client.slot, name));
        Frame();
        return client.slot;
    }
    std::string LogText() { return server_e2e::ReadFile(CurrentLogFileName()); }

    std::string folder;
    std::filesystem::path previous;
    int port = 0;
};
