// Two real clients and the real server on loopback: both join and learn each other's names,
// chat reaches the other's chat log, and when the server shuts down each client shows the
// lost-session screen; the settings written at exit keep the name and the address.
#include <gtest/gtest.h>

#include "tests/e2e/lossy_relay.h"
#include "tests/e2e/online_harness.h"
#include "tests/e2e/scene_harness.h"
#include "tests/e2e/server_harness.h"

namespace online_e2e {
namespace {

constexpr int kClientsWaitMs = 60000;
constexpr int kShotEvery = 30;
constexpr int kLastShot = 30000;
constexpr std::uint32_t kLostTextColour = 0xC86464;  // "セッションが終了しました" and the like

bool ShowsLostSession(const fs::path& shot) {
    scene_e2e::Screenshot picture;
    return picture.Load(shot) && picture.Count(kLostTextColour, 250, 285, 550, 315) > 30;
}

TEST(OnlineClients, JoinChatAndLoseTheServer) {
    server_e2e::ServerFixture server({"--seed", "2"});
    ASSERT_TRUE(server.Started());

    ClientProcess bob("Bob", server.port);
    std::vector<std::string> bobScript = ConnectFromTitle(10);
    bobScript.push_back("100 tap J");  // into play
    bob.Start(bobScript, kShotEvery, kLastShot);
    ASSERT_TRUE(server.server->WaitForOutput("1P : Bob が入室", kClientsWaitMs)) << bob.Errors();

    ClientProcess ann("Ann", server.port);
    std::vector<std::string> annScript = ConnectFromTitle(10);
    for (const char* line : {"100 tap J", "150 tap ENTER", "160 text \"hi bob\"", "170 tap ENTER"})
        annScript.push_back(line);
    ann.Start(annScript, kShotEvery, kLastShot);

    EXPECT_TRUE(bob.WaitForChatLog("] Ann が鉱脈にやってきた！\n", kClientsWaitMs))
        << bob.ChatLog();
    EXPECT_TRUE(bob.WaitForChatLog("] Ann > hi bob\n", kClientsWaitMs)) << bob.ChatLog();
    EXPECT_TRUE(ann.WaitForChatLog("] Ann > hi bob\n", kClientsWaitMs)) << ann.ChatLog();
    EXPECT_NE(bob.ChatLog().find("] Bob としてゲームに参加！\n"), std::string::npos);

    // The server shuts down: both sessions are lost, and each client says so.
    const int bobShot = bob.LatestShotFrame();
    const int annShot = ann.LatestShotFrame();
    ASSERT_EQ(server.server->Stop(), 0);
    EXPECT_TRUE(bob.WaitForShot(bobShot + 2 * kShotEvery, kClientsWaitMs));
    EXPECT_TRUE(ann.WaitForShot(annShot + 2 * kShotEvery, kClientsWaitMs));
    EXPECT_EQ(bob.Stop(), 0) << bob.Errors();
    EXPECT_EQ(ann.Stop(), 0) << ann.Errors();
    EXPECT_TRUE(ShowsLostSession(bob.LatestShot())) << bob.LatestShot();
    EXPECT_TRUE(ShowsLostSession(ann.LatestShot())) << ann.LatestShot();

    // The server joined is the first recent server.
    const std::string address = "localhost:" + std::to_string(server.port);
    EXPECT_EQ(ReadText(bob.Path("save/online.ini")),
              "[LastSession]\nname=Bob\nconnect=" + address +
                  "\n\n[ServerList]\n\n[RecentServers]\nserver1=" + address + "\n\n");
}

// A server that falls silent (stopped, as a crash or a pulled cable leaves it) is said to be
// silent, and for how long, while the session waits out its minute; heard again, the line goes. A
// server shut down in good order ends the session, and the client says so, not that it was kicked.
TEST(OnlineClients, ASilentServerIsShownAndAStoppedOneEndsTheSession) {
    server_e2e::ServerFixture server({"--seed", "2"});
    ASSERT_TRUE(server.Started());
    ClientProcess bob("Bob", server.port);
    bob.extraArguments = {"--text-boxes"};
    std::vector<std::string> script = ConnectFromTitle(10);
    script.push_back("100 tap J");
    bob.Start(script, kShotEvery, kLastShot);
    ASSERT_TRUE(server.server->WaitForOutput("1P : Bob が入室", kClientsWaitMs)) << bob.Errors();
    auto latestBoxes = [&] { return ReadText(bob.LatestShot().string() + ".boxes"); };
    constexpr const char* kSilent = "サーバーが応答しません: ";

    ASSERT_TRUE(bob.WaitForShot(bob.LatestShotFrame() + 4 * kShotEvery, kClientsWaitMs));
    EXPECT_EQ(latestBoxes().find(kSilent), std::string::npos) << latestBoxes();
    server.server->Signal(SIGSTOP);
    // Ten seconds of the client's frames, at most: the line shows after seven.
    const int stopped = bob.LatestShotFrame();
    bool shown = false;
    for (int frame = stopped + kShotEvery; frame <= stopped + 20 * kShotEvery && !shown;
         frame += kShotEvery) {
        ASSERT_TRUE(bob.WaitForShot(frame, kClientsWaitMs));
        shown = latestBoxes().find(kSilent) != std::string::npos;
    }
    server.server->Signal(SIGCONT);
    EXPECT_TRUE(shown) << latestBoxes();
    EXPECT_NE(latestBoxes().find("秒で切断"), std::string::npos) << latestBoxes();
    ASSERT_TRUE(bob.WaitForShot(bob.LatestShotFrame() + 10 * kShotEvery, kClientsWaitMs));
    EXPECT_EQ(latestBoxes().find(kSilent), std::string::npos) << "heard again";

    const int beforeStop = bob.LatestShotFrame();
    ASSERT_EQ(server.server->Stop(), 0);
    ASSERT_TRUE(bob.WaitForShot(beforeStop + 3 * kShotEvery, kClientsWaitMs));
    EXPECT_EQ(bob.Stop(), 0) << bob.Errors();
    const std::string ended = latestBoxes();
    EXPECT_NE(ended.find("セッションが終了しました"), std::string::npos) << ended;
    EXPECT_NE(ended.find("サーバーが停止したか"), std::string::npos) << ended;
    EXPECT_EQ(ended.find("キック"), std::string::npos) << ended;
}

TEST(OnlineClients, ReconnectAfterAServerRestartRejoinsWithTheSameName) {
    server_e2e::ServerFixture server({"--seed", "2"});
    ASSERT_TRUE(server.Started());
    ClientProcess bob("Bob", server.port);
    // No key but R after the connect: OK on the lost-session screen would go back to the title.
    std::vector<std::string> script = ConnectFromTitle(10);
    // R does nothing elsewhere; on the lost-session (or a failed) screen it reconnects.
    for (int frame = 300; frame < 20000; frame += 60)
        script.push_back(std::to_string(frame) + " tap R");
    bob.Start(script);
    ASSERT_TRUE(server.server->WaitForOutput("1P : Bob が入室", kClientsWaitMs)) << bob.Errors();

    ASSERT_EQ(server.server->Stop(), 0);
    server.server.emplace(server.folder, std::vector<std::string>{
                                             "--seed", "2", "port=" + std::to_string(server.port)});
    EXPECT_TRUE(server.server->WaitForOutput("1P : Bob が入室", kClientsWaitMs)) << bob.Errors();
    EXPECT_EQ(bob.Stop(), 0) << bob.Errors();
}

// A session rejoined with R plays as a freshly joined one: the lost session held the run still,
// and the rejoin lets it go again, so the player steps in and digs.
TEST(OnlineClients, AfterReconnectingThePlayerJoinsAndDigs) {
    server_e2e::ServerFixture server({"--seed", "2"});
    ASSERT_TRUE(server.Started());
    server_e2e::LossyRelay relay(server.port, 0.0, 1);
    ClientProcess bob("Bob", relay.Port());
    constexpr int kDigFrom = 720;
    std::vector<std::string> script = ConnectFromTitle(10);
    for (int frame = 200; frame < kDigFrom - 100; frame += 30)
        script.push_back(std::to_string(frame) + " tap R");
    for (const char* key : {"S", "J"})
        script.push_back(std::to_string(kDigFrom) + " key " + key + " down");
    bob.Start(script, kShotEvery, kLastShot);
    ASSERT_TRUE(server.server->WaitForOutput("1P : Bob が入室", kClientsWaitMs)) << bob.Errors();
    ASSERT_EQ(server.server->Stop(), 0);
    server.server.emplace(server.folder, std::vector<std::string>{
                                             "--seed", "2", "port=" + std::to_string(server.port)});
    ASSERT_TRUE(server.server->WaitForOutput("1P : Bob が入室", kClientsWaitMs)) << bob.Errors();
    // The digging begins after the rejoin, or the keys would have met the lost-session screen.
    ASSERT_LT(bob.LatestShotFrame(), kDigFrom) << "the rejoin came too late for the script";
    const auto start = std::chrono::steady_clock::now();
    while (relay.BrokenCells().empty() &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kClientsWaitMs)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(relay.BrokenCells().empty()) << bob.LatestShot();
    EXPECT_EQ(bob.Stop(), 0) << bob.Errors();
}

// Online the pause menu does not stop the server's world; its タイトルへ, once confirmed, leaves
// the session as a held Escape does, and the title comes back.
TEST(OnlineClients, ThePauseMenusToTitleLeavesTheSession) {
    server_e2e::ServerFixture server({"--seed", "2"});
    ASSERT_TRUE(server.Started());

    ClientProcess bob("Bob", server.port);
    std::vector<std::string> script = ConnectFromTitle(10);
    for (const char* line : {"100 tap J", "200 tap ESC", "204 tap S", "206 tap S", "208 tap S",
                             "210 tap S", "212 tap ENTER", "216 tap A", "218 tap ENTER"}) {
        script.push_back(line);
    }
    bob.Start(script, kShotEvery, kLastShot);
    ASSERT_TRUE(server.server->WaitForOutput("1P : Bob が入室", kClientsWaitMs)) << bob.Errors();
    EXPECT_TRUE(server.server->WaitForOutput("1P : Bob が退室", kClientsWaitMs)) << bob.Errors();
    const int shot = bob.LatestShotFrame();
    EXPECT_TRUE(bob.WaitForShot(shot + kShotEvery, kClientsWaitMs));
    EXPECT_EQ(bob.Stop(), 0) << bob.Errors();
    scene_e2e::Screenshot picture;
    ASSERT_TRUE(picture.Load(bob.LatestShot()));
    EXPECT_TRUE(scene_e2e::ShowsGameTitle(picture)) << bob.LatestShot();
}

// The real client: the online menu opens on the server list page, F makes the chosen row a
// favourite, and the favourite is written at exit, read at the next start and written again.
TEST(OnlineClients, AFavouriteChosenOnTheListPageSurvivesARestart) {
    server_e2e::ServerFixture server;
    ASSERT_TRUE(server.Started());
    const std::string address = "localhost:" + std::to_string(server.port);
    ClientProcess cy("Cy", server.port);
    cy.WriteFile("save/online.ini", "[LastSession]\nname=Cy\nconnect=" + address +
                                        "\n\n[RecentServers]\nserver1=" + address + "\n");
    cy.extraArguments = {"--virtual-clock"};  // the recent server's row needs no answer
    constexpr int kShot = 90;
    constexpr std::uint32_t kChosenRowColour = 0xFFFFA0;
    cy.Start({"10 tap S", "20 tap J", "60 tap S", "70 tap F"}, kShot, kShot);
    ASSERT_TRUE(cy.WaitForShot(kShot, kClientsWaitMs));
    // The file may still be being written when it first appears.
    scene_e2e::Screenshot page;
    bool loaded = false;
    for (int tries = 0; tries < 100 && !loaded; ++tries) {
        loaded = page.Load(cy.LatestShot());
        if (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(loaded);
    EXPECT_GT(page.Count(kChosenRowColour, 40, 80, 760, 470), 30);  // the marker and its row
    ASSERT_EQ(cy.Stop(), 0);
    const std::string favourite = "[FavouriteServers]\nserver1=";
    const std::string first = ReadText(cy.Path("save/online.ini"));
    const auto at = first.find(favourite);
    ASSERT_NE(at, std::string::npos) << first;
    EXPECT_NE(first.find("[RecentServers]\nserver1=" + address + "\n"), std::string::npos);

    // Its screenshot comes later than the first run's, which is still in the folder.
    constexpr int kSecondShot = kShot + 30;
    cy.Start({"10 tap S", "20 tap J"}, kSecondShot, kSecondShot);
    ASSERT_TRUE(cy.WaitForShot(kSecondShot, kClientsWaitMs));
    ASSERT_EQ(cy.Stop(), 0);
    EXPECT_EQ(ReadText(cy.Path("save/online.ini")), first);
}

}  // namespace
}  // namespace online_e2e
