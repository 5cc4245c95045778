// The real server's chat rules, votes and operator commands typed on its standard input.
#include <gtest/gtest.h>

#include "tests/e2e/server_harness.h"

namespace server_e2e {
namespace {

TEST(ServerChat, SlashIsNotRelayedBangIsRelayedAndRunAndTheNameIsAppended) {
    ServerFixture fixture;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));
    ASSERT_TRUE(fixture.server->WaitForOutput("2P : Bob が入室"));

    ann.Send(BuildChat("hello"));
    auto relayed = bob.ReceiveKind(KindChat);
    ASSERT_TRUE(relayed);
    EXPECT_EQ(*relayed, Bytes({48, 6, 0, 'h', 'e', 'l', 'l', 'o', 0, 'A', 'n', 'n', 0}));
    EXPECT_TRUE(ann.ReceiveKind(KindChat));  // the sender gets it too
    EXPECT_TRUE(fixture.server->WaitForOutput("# Ann > hello"));

    ann.Send(BuildChat("/kick 2"));
    auto open = bob.ReceiveKind(KindVoteOpen);
    ASSERT_TRUE(open);
    EXPECT_EQ(*open, Bytes({64, 0, kVoteKick, 1, 2}));
    EXPECT_TRUE(fixture.server->WaitForOutput("# Ann > /kick 2"));
    EXPECT_TRUE(fixture.server->WaitForOutput("1P(Ann) が投票を開始 - Kind:1 Target:1"));
    EXPECT_TRUE(bob.CollectKind(KindChat, 200).empty());

    // A second vote while one runs is ignored, but the "!" text is still relayed.
    bob.Send(BuildChat("!restart"));
    auto bang = ann.ReceiveKind(KindChat);
    ASSERT_TRUE(bang);
    EXPECT_EQ(ParseChatRelay(*bang)->text, "!restart");
    EXPECT_EQ(ParseChatRelay(*bang)->name, "Bob");
    EXPECT_TRUE(ann.CollectKind(KindVoteOpen, 200).empty());
}

TEST(ServerChat, ControlCharactersNeverReachTheLog) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    FakeClient eve(fixture.port);
    ASSERT_EQ(eve.Join("X\nforged"), 0);
    ASSERT_TRUE(fixture.server->WaitForOutput("1P : X?forged が入室"));
    eve.Send(Bytes({48, 4, 0, 'a', '\r', '\n', 0}));
    ASSERT_TRUE(fixture.server->WaitForOutput("# X?forged > a??\n"));
    EXPECT_EQ(fixture.server->output.find("\nforged"), std::string::npos);
}

// A participant's difficulty command that names no difficulty is told the numbers, and one for
// the difficulty in play opens no vote that would change nothing; only the sender hears either.
TEST(ServerVote, ADifficultyVoteNamesItsNumbersAndNeedsAChange) {
    ServerFixture fixture;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));
    ASSERT_TRUE(fixture.server->WaitForOutput("2P : Bob が入室"));
    const std::string numbers = "使い方 : /diff N (1 Easy, 2 Normal, 3 Hard, 4 Expert)";
    const struct {
        const char* chat;
        std::string answer;
    } cases[] = {
        {"/diff", numbers},
        {"/diff 0", numbers},
        {"/hard 5", numbers},
        {"/diff two", numbers},
        {"/diff 2", "難易度はすでに Normal です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chat);
        ann.Send(BuildChat(c.chat));
        auto say = ann.ReceiveKind(KindServerSay);
        ASSERT_TRUE(say);
        EXPECT_EQ(ParseServerSay(*say), c.answer);
    }
    EXPECT_TRUE(ann.CollectKind(KindVoteOpen, 200).empty());
    EXPECT_TRUE(bob.CollectKind(KindServerSay, 100).empty());

    ann.Send(BuildChat("/diff 4"));
    auto open = bob.ReceiveKind(KindVoteOpen);
    ASSERT_TRUE(open);
    EXPECT_EQ(*open, Bytes({64, 0, kVoteDifficulty, 3, 2}));
}

TEST(ServerVote, TwoYesVotesKickTheTarget) {
    ServerFixture fixture;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));
    ASSERT_TRUE(fixture.server->WaitForOutput("2P : Bob が入室"));
    ann.Send(BuildChat("/kick 2"));
    ASSERT_TRUE(ann.ReceiveKind(KindVoteOpen));
    ASSERT_TRUE(bob.ReceiveKind(KindVoteOpen));

    ann.Send(BuildVote(true));
    EXPECT_EQ(ann.ReceiveKind(KindVote), BuildVote(true));  // echoed to the voter
    EXPECT_EQ(ann.ReceiveKind(KindVoteTally), Bytes({65, 2, 1, 0}));
    EXPECT_EQ(bob.ReceiveKind(KindVoteTally), Bytes({65, 2, 1, 0}));
    bob.Send(BuildVote(true));
    EXPECT_EQ(bob.ReceiveKind(KindVoteTally), Bytes({65, 2, 2, 0}));
    // A vote already cast is not counted again.
    bob.Send(BuildVote(false));

    auto result = ann.ReceiveKind(KindVoteResult);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, Bytes({66, 0, kVoteKick, 1, 1}));
    EXPECT_TRUE(fixture.server->WaitForOutput("投票は可決された"));
    // The kicked player learns why, then gets the Disconnect every client knows.
    auto kicked = bob.ReceiveKind(KindJoinReply);
    ASSERT_TRUE(kicked);
    EXPECT_EQ((*kicked)[1], kRefusedBanned);
    EXPECT_TRUE(bob.ReceiveKind(KindDisconnect));
    EXPECT_TRUE(fixture.server->WaitForOutput("127.0.0.1 を 5 分間 BAN した"));
    EXPECT_TRUE(fixture.server->WaitForOutput("2P をキックした"));
    auto absent = ann.ReceiveKind(KindPlayerState);
    ASSERT_TRUE(absent);
    EXPECT_EQ(*absent, Bytes({16, 1, 0}));
}

TEST(ServerConsole, OperatorCommandsFromStandardInput) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    FakeClient ann(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    ServerProcess& server = *fixture.server;

    // An empty slot is nobody to kick, and the console says so.
    server.Type("kick 3");
    EXPECT_TRUE(server.WaitForOutput("3P には誰もいない"));
    server.Type("maxjoin 9");
    server.Type("kick 0");
    server.Type("diff 5");
    // A difficulty the command cannot take is answered with the numbers it can.
    EXPECT_TRUE(server.WaitForOutput("使い方 : diff N (1 Easy, 2 Normal, 3 Hard, 4 Expert)"));
    server.Type("frobnicate now");
    EXPECT_TRUE(server.WaitForOutput("未定義のコマンド : frobnicate now"));
    EXPECT_EQ(server.output.find("最大参加人数を変更"), std::string::npos);
    EXPECT_EQ(server.output.find("0P をキックした"), std::string::npos);
    // diff 5 is beyond Expert: refused, not taken as the hardest. No change reaches the player,
    // and the server still lists its first difficulty.
    EXPECT_FALSE(ann.ReceiveKind(KindDifficultyChange, 200));
    ann.Send(BuildHello(kHelloInformation));
    auto info = ann.ReceiveKind(KindServerInfo);
    ASSERT_TRUE(info);
    EXPECT_EQ(ParseServerInfo(*info)->difficulty, 1);

    server.Type("diff 4");
    EXPECT_EQ(ann.ReceiveKind(KindDifficultyChange), Bytes({68, 3}));
    EXPECT_TRUE(server.WaitForOutput("難易度変更 : Expert"));
    server.Type("say ようこそ");
    auto say = ann.ReceiveKind(KindServerSay);
    ASSERT_TRUE(say);
    EXPECT_EQ(ParseServerSay(*say), "ようこそ");
    EXPECT_TRUE(server.WaitForOutput("! Server > ようこそ"));
    server.Type("maxjoin 3");
    EXPECT_TRUE(server.WaitForOutput("最大参加人数を変更 : 3 人"));
    std::string config = ReadFile(server.Path("save/server_config.ini"));
    EXPECT_NE(config.find("difficult=4\nmaxplayer=3\n"), std::string::npos);

    // The name and description the server lists show, saved at once; a bare command clears.
    server.Type("name 深い坑道");
    server.Type("description 初心者歓迎");
    EXPECT_TRUE(server.WaitForOutput("サーバーの説明を変更 : 初心者歓迎"));
    EXPECT_TRUE(server.WaitForOutput("サーバー名を変更 : 深い坑道"));
    config = ReadFile(server.Path("save/server_config.ini"));
    EXPECT_NE(config.find("adminhash=\nname=深い坑道\ndescription=初心者歓迎\n"), std::string::npos)
        << config;
    ann.Send(BuildDetailsRequest());
    auto details = ann.ReceiveKind(KindDetails);
    ASSERT_TRUE(details);
    EXPECT_EQ(ParseDetails(*details)->name, "深い坑道");
    server.Type("description");
    EXPECT_TRUE(server.WaitForOutput("サーバーの説明を消去"));

    server.Type("restart");
    EXPECT_TRUE(server.WaitForOutput("ゲームをリセットする"));
    // The players are told why their run ends before it does.
    bool told = false;
    auto over = ann.Receive();
    while (over && !((*over)[0] == KindStatus && (*over)[1] == kGameCodeOver)) {
        told = told || ((*over)[0] == KindServerSay &&
                        ParseServerSay(*over) == "オペレーターがゲームをリセットしました");
        over = ann.Receive();
    }
    ASSERT_TRUE(over);
    EXPECT_TRUE(told);

    server.Type("kick 1");
    EXPECT_TRUE(ann.ReceiveKind(KindDisconnect));
    EXPECT_TRUE(server.WaitForOutput("1P : Ann が退室"));
    // The end of standard input leaves the server running.
    server.CloseInput();
    ann.Send(BuildHello(kHelloInformation));
    EXPECT_TRUE(ann.ReceiveKind(KindServerInfo));
    EXPECT_TRUE(server.Running());
}

// Started with standard input closed, the server must not take its socket for the console: a
// datagram that reads as commands is just a malformed datagram, and clients are answered.
TEST(ServerConsole, AClosedStandardInputIsNotReplacedByTheSocket) {
    ServerFixture fixture({}, "", true);
    ASSERT_TRUE(fixture.Started());
    ServerProcess& server = *fixture.server;
    FakeClient stranger(fixture.port);
    const std::string commands = "\ndiff 4\nmaxjoin 3\n";
    stranger.Send(Datagram(commands.begin(), commands.end()));

    FakeClient ann(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    EXPECT_TRUE(server.WaitForOutput("1P : Ann が入室"));
    ann.Send(BuildHello(kHelloInformation));
    auto info = ann.ReceiveKind(KindServerInfo);
    ASSERT_TRUE(info);
    EXPECT_EQ(ParseServerInfo(*info)->difficulty, 1);
    EXPECT_EQ(server.output.find("難易度変更 : Expert"), std::string::npos);
    EXPECT_EQ(server.output.find("最大参加人数を変更"), std::string::npos);
    EXPECT_EQ(ReadFile(server.Path("save/server_config.ini")).find("difficult=4"),
              std::string::npos);
    EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
}  // namespace server_e2e
