// This test process plays one side of an online game with the real client code, against the real
// server and a real client process on the other side: names, a dig seen on this map, chat, a
// restart vote with the world it brings, a departure, and the server's shut-down.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "client/app/scene_machine.h"
#include "tests/client/online_fixture.h"
#include "tests/e2e/online_harness.h"
#include "tests/e2e/server_harness.h"

namespace online_test {
namespace {

constexpr int kGameWaitMs = 60000;
constexpr int kDugColumn = 12;  // the other player starts at x 400 and digs straight down
constexpr int kDugRow = 0;

class RealServer : public OnlineWorld {
  protected:
    // One frame of this client, drawn never, at about the real frame rate.
    void Frame() {
        if (voteKeyDown) keyHold[hotKeys.voteok] = keyHold[hotKeys.voteok] + 1;
        RunSceneMachine(false);
        ++frameState.loopCounter;
        scenesSeen.push_back(frameState.scene);
        if (frameState.scene == SceneDefeat && !frameState.endedByRestartVote) sawDefeated = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = kGameWaitMs) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs)) {
                return false;
            }
            Frame();
        }
        return true;
    }
    bool ChatShows(const std::string& text) const {
        for (const ChatLine& line : chat.lines) {
            if (ChatLineText(line) == text) return true;
        }
        return false;
    }
    bool SawScene(int scene) const {
        return std::find(scenesSeen.begin(), scenesSeen.end(), scene) != scenesSeen.end();
    }

    bool voteKeyDown = false;
    std::vector<int> scenesSeen;
    bool sawDefeated = false;  // the end screen said "Defeated"
};

TEST_F(RealServer, AWholeGameWithAnotherClient) {
    server_e2e::ServerFixture server({"--seed", "1"});
    ASSERT_TRUE(server.Started());
    session.ownName = "Bea";
    ASSERT_EQ(Connect("localhost:" + std::to_string(server.port)), 0);
    ASSERT_TRUE(RunUntil([] { return frameState.onlineActive; }, 10000));
    EXPECT_EQ(frameState.scene, ScenePlay);
    ASSERT_TRUE(RunUntil([] { return map.IsBandLoaded(kDugRow * CellSize); }));
    const BlockId before = map.GetBlock(kDugColumn, kDugRow);
    ASSERT_NE(before, Air);

    // Ann joins, digs, talks, and answers every vote with yes.
    online_e2e::ClientProcess ann("Ann", server.port);
    std::vector<std::string> script = online_e2e::ConnectFromTitle(10);
    for (const char* line : {"120 tap J", "130 key J down", "400 key J up", "450 tap ENTER",
                             "455 text \"hello from ann\"", "460 tap ENTER"}) {
        script.push_back(line);
    }
    for (int frame = 470; frame < 20000; frame += 10) {
        script.push_back(std::to_string(frame) + " tap F1");
    }
    ann.Start(script);

    ASSERT_TRUE(RunUntil([&] { return ChatShows("Ann が鉱脈にやってきた！"); }));
    const int annSlot = 1;  // the lowest free slot after ours
    EXPECT_EQ(Player(annSlot).name, "Ann");
    ASSERT_TRUE(RunUntil([] { return map.GetBlock(kDugColumn, kDugRow) == Air; }))
        << "the dug cell never went; it held block " << int(before);
    EXPECT_TRUE(Player(annSlot).joined);
    ASSERT_TRUE(RunUntil([&] { return ChatShows("Ann > hello from ann"); }));
    EXPECT_NE(ReadFile(ChatLogPath()).find("] Ann > hello from ann\n"), std::string::npos);
    std::cout << "traffic at play with two participants: sent " << session.sentPerSecond
              << " B/s, received " << session.receivedPerSecond << " B/s\n";

    // A restart vote that both pass sends both clients through Restart into a new world.
    SendChat("/restart");
    ASSERT_TRUE(RunUntil([] { return session.vote.kind == kVoteRestart; }));
    voteKeyDown = true;
    Frame();
    voteKeyDown = false;
    keyHold[hotKeys.voteok] = 0;
    ASSERT_TRUE(RunUntil([] { return session.vote.result > 0; }));
    scenesSeen.clear();
    ASSERT_TRUE(RunUntil([&] { return SawScene(SceneRestart) && frameState.scene == ScenePlay; }));
    // The run ends as a defeat does on the wire, but the end screen says the vote restarted it.
    EXPECT_TRUE(SawScene(SceneDefeat));
    EXPECT_FALSE(sawDefeated);
    ASSERT_TRUE(RunUntil([] { return map.IsBandLoaded(kDugRow * CellSize); }));
    EXPECT_NE(map.GetBlock(kDugColumn, kDugRow), Air);  // a fresh world
    EXPECT_TRUE(server.server->WaitForOutput("投票は可決された", 1000));

    // Ann leaves once she is back in play (the restart forgot who was present); then the server
    // goes away.
    ASSERT_TRUE(RunUntil([&] { return Player(annSlot).remote; }));
    EXPECT_EQ(ann.Stop(), 0) << ann.Errors();
    ASSERT_TRUE(RunUntil([&] { return ChatShows("Ann は鉱脈を去った"); }));
    const std::string annLog = ann.ChatLog();
    EXPECT_NE(annLog.find("] Ann としてゲームに参加！\n"), std::string::npos) << annLog;
    EXPECT_NE(annLog.find("] Ann > hello from ann\n"), std::string::npos) << annLog;
    EXPECT_EQ(annLog.find("/restart"), std::string::npos);  // commands are not relayed

    EXPECT_EQ(server.server->Stop(), 0);
    ASSERT_TRUE(RunUntil([] { return !frameState.onlineActive; }, 10000));
    EXPECT_EQ(frameState.scene, SceneOnlineMenu);
    EXPECT_EQ(onlineMenu.state, MenuLost);
    // A server stopped in good order ends the session; it is not a kick.
    EXPECT_EQ(LostSessionText(session.endReason), "サーバーが停止したか、接続を閉じました");
}

// A real server in its own folder on a chosen port, with a configuration of its own.
struct ListedServer {
    ListedServer(int port, const std::string& config) : folder(server_e2e::ScratchFolder()) {
        std::filesystem::create_directories(folder + "/save");
        std::ofstream(folder + "/save/server_config.ini") << config;
        process.emplace(folder, std::vector<std::string>{"port=" + std::to_string(port)});
    }
    ~ListedServer() {
        process.reset();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::optional<server_e2e::ServerProcess> process;
};

const ServerRow* RowAt(const std::string& address) {
    for (const ServerRow& row : serverList.rows)
        if (row.address == address) return &row;
    return nullptr;
}

// Two real servers on two ports of the scanned range: the page finds both with their players,
// limits and difficulty (and the name of the one that has one); one stops and its row greys.
// The clock is virtual here so that the seconds of waiting pass quickly.
TEST_F(RealServer, TheServerListFindsTwoServersAndGreysOneThatStops) {
    const int base = server_e2e::FreeUdpPort();
    ListedServer named(base,
                       "[Configs]\ndifficult=3\nmaxplayer=8\nname=Alpha\ndescription=ようこそ\n");
    ListedServer plain(base + 3, "[Configs]\ndifficult=2\nmaxplayer=4\n");
    ASSERT_TRUE(named.process->WaitForOutput("ログファイル名 : "));
    ASSERT_TRUE(plain.process->WaitForOutput("ログファイル名 : "));
    server_e2e::FakeClient ann(base);
    ASSERT_EQ(ann.Join("Ann"), 0);

    UseVirtualClock(true);
    serverList.basePort = base;
    OpenOnlineMenuFromTitle();
    const std::string alpha = "127.0.0.1:" + std::to_string(base);
    const std::string other = "127.0.0.1:" + std::to_string(base + 3);
    auto shown = [&](const std::string& address) {
        const ServerRow* row = RowAt(address);
        return row && RowState(*row, GetNowCount()) == RowAnswering;
    };
    // Frames of a twentieth of a second each, a few real milliseconds apart.
    auto frames = [&](const std::function<bool()>& done) {
        for (int frame = 0; frame < 400; ++frame) {
            if (done()) return true;
            for (int tick = 0; tick < 3; ++tick) AdvanceVirtualClock();
            Frame();
        }
        return done();
    };
    ASSERT_TRUE(frames(
        [&] { return shown(alpha) && shown(other) && !RowAt(alpha)->details.name.empty(); }));
    const ServerRow& first = *RowAt(alpha);
    EXPECT_EQ(RowTitle(first), "Alpha");
    EXPECT_EQ(first.details.description, "ようこそ");
    EXPECT_EQ(first.info.activeCount, 1);
    EXPECT_EQ(first.info.maxPlayers, 8);
    EXPECT_EQ(first.info.difficulty, 2);
    const ServerRow& second = *RowAt(other);
    EXPECT_EQ(RowTitle(second), other);  // no name: its address
    EXPECT_EQ(second.info.activeCount, 0);
    EXPECT_EQ(second.info.maxPlayers, 4);
    EXPECT_EQ(second.info.difficulty, 1);

    plain.process->Signal(SIGTERM);
    ASSERT_TRUE(frames([&] {
        const ServerRow* row = RowAt(other);
        return row && RowState(*row, GetNowCount()) == RowSilent;
    }));
    EXPECT_TRUE(shown(alpha));
    ASSERT_TRUE(frames([&] { return RowAt(other) == nullptr; }));  // then it leaves the list
    EXPECT_TRUE(shown(alpha));
}

}  // namespace
}  // namespace online_test
