// The real server's bans and remote administration: bans that outlive a restart, the operator
// password kept only as a hash, /login with its limit, and /op running console commands.
#include <gtest/gtest.h>

#include <functional>

#include "tests/e2e/server_harness.h"

namespace server_e2e {
namespace {

constexpr const char* kPassword = "hunter2 with spaces";
constexpr const char* kRightsEndedText =
    "管理パスワードが変わったので、オペレーターではなくなりました";
constexpr const char* kWaitText = "ログインの失敗が多すぎます。しばらく待ってください";
constexpr const char* kBusyText =
    "ほかのログインを確認中です。少し待ってからもう一度試してください";

// The next server message's text, skipping every other kind.
std::string NextSay(FakeClient& client) {
    auto say = client.ReceiveKind(KindServerSay);
    return say ? ParseServerSay(*say).value_or("") : "(none)";
}

// Logs in, asking again when the server's password checks are busy; the answer.
std::string LogIn(FakeClient& client, const std::string& password) {
    for (int attempt = 0;; ++attempt) {
        client.Send(BuildChat("/login " + password));
        std::string answer = NextSay(client);
        if (answer != kBusyText || attempt == 3) return answer;
        Sleep(1000);
    }
}

TEST(ServerBans, AConsoleBanRefusesTheNextJoinAndOutlivesARestart) {
    std::string folder = ScratchFolder();
    int port = FreeUdpPort();
    std::vector<std::string> arguments = {"port=" + std::to_string(port)};
    {
        ServerProcess server(folder, arguments);
        ASSERT_TRUE(server.WaitForOutput("BAN リストを読み込んだ : 0 件"));
        FakeClient ann(port);
        ASSERT_EQ(ann.Join("Ann"), 0);
        ASSERT_TRUE(server.WaitForOutput("1P : Ann が入室"));
        server.Type("ban 127.0.0.1");
        ASSERT_TRUE(server.WaitForOutput("127.0.0.1 を 無期限で BAN した"));
        EXPECT_EQ((*ann.ReceiveKind(KindJoinReply))[1], kRefusedBanned);
        EXPECT_TRUE(ann.ReceiveKind(KindDisconnect));
        EXPECT_EQ(server.Stop(), 0);
    }
    ServerProcess server(folder, arguments);
    ASSERT_TRUE(server.WaitForOutput("BAN リストを読み込んだ : 1 件"));
    FakeClient bob(port);
    EXPECT_FALSE(bob.Join("Bob"));
    ASSERT_TRUE(server.WaitForOutput("BAN されているので拒否  IP:127.0.0.1"));
    bob.Send(BuildHello(kHelloInformation));
    auto info = bob.ReceiveKind(KindServerInfo);
    ASSERT_TRUE(info);
    EXPECT_EQ(ParseServerInfo(*info)->activeCount, 0);
    server.Type("unban 127.0.0.1");
    ASSERT_TRUE(server.WaitForOutput("127.0.0.1 の BAN を解除した"));
    EXPECT_EQ(bob.Join("Bob"), 0);
    std::filesystem::remove_all(folder);
}

TEST(ServerAdministration, LoginOpAndTheLimitOnFailedLogins) {
    ServerFixture fixture;
    ServerProcess& server = *fixture.server;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));
    ASSERT_TRUE(server.WaitForOutput("2P : Bob が入室"));

    // Off until a password is set.
    ann.Send(BuildChat(std::string("/login ") + kPassword));
    EXPECT_EQ(NextSay(ann), "リモート管理は無効です");
    server.Type(std::string("adminpass ") + kPassword);
    ASSERT_TRUE(server.WaitForOutput("管理パスワードを設定した"));
    std::string config = ReadFile(fixture.folder + "/save/server_config.ini");
    EXPECT_NE(config.find("adminhash=$argon2"), std::string::npos);
    EXPECT_EQ(config.find("hunter2"), std::string::npos);

    // Not an operator yet.
    ann.Send(BuildChat("/op say hi"));
    EXPECT_EQ(NextSay(ann), "オペレーターではありません");
    ann.Send(BuildChat("/login wrong"));
    EXPECT_EQ(NextSay(ann), "パスワードが違います");
    ASSERT_TRUE(server.WaitForOutput("1P(Ann) のログインに失敗  IP:127.0.0.1"));
    ann.Send(BuildChat(std::string("/login ") + kPassword));
    EXPECT_EQ(NextSay(ann), "オペレーターとしてログインしました");
    ASSERT_TRUE(server.WaitForOutput("1P(Ann) がオペレーターとしてログイン"));

    // /op runs a console command; the lines it logs come back to the operator alone.
    ann.Send(BuildChat("/op say ようこそ"));
    EXPECT_EQ(NextSay(bob), "ようこそ");
    EXPECT_EQ(NextSay(ann), "ようこそ");
    EXPECT_EQ(NextSay(ann), "! Server > ようこそ");
    ann.Send(BuildChat("/op kick 2"));
    EXPECT_EQ((*bob.ReceiveKind(KindJoinReply))[1], kRefusedBanned);
    EXPECT_TRUE(bob.ReceiveKind(KindDisconnect));
    EXPECT_EQ(NextSay(ann), "127.0.0.1 を 5 分間 BAN した");
    EXPECT_EQ(NextSay(ann), "2P : Bob が退室");
    EXPECT_EQ(NextSay(ann), "2P をキックした");
    EXPECT_TRUE(bob.CollectKind(KindServerSay, 100).empty());
    ann.Send(BuildChat("/op unban 127.0.0.1"));
    EXPECT_EQ(NextSay(ann), "127.0.0.1 の BAN を解除した");
    // A new password ends the rights of those logged in with the old one, the sender's too.
    ann.Send(BuildChat("/op adminpass s3cond"));
    EXPECT_EQ(NextSay(ann), kRightsEndedText);
    EXPECT_EQ(NextSay(ann), "管理パスワードを設定した");
    EXPECT_EQ(NextSay(ann), "1P(Ann) はオペレーターではなくなった");

    // Three failures of one participant within the minute lock it out, even with the right
    // password.
    FakeClient eve(fixture.port);
    ASSERT_EQ(eve.Join("Eve"), 1);
    constexpr int kFailuresAllowed = 3;
    for (int attempt = 0; attempt < kFailuresAllowed; ++attempt)
        EXPECT_EQ(LogIn(eve, "guess"), "パスワードが違います");
    eve.Send(BuildChat("/login s3cond"));
    EXPECT_EQ(NextSay(eve), kWaitText);
    ASSERT_TRUE(server.WaitForOutput("2P(Eve) のログインを拒否 (制限中)"));
    // Another player of the same address (a LAN behind one router) is not locked out with Eve.
    EXPECT_EQ(LogIn(ann, "s3cond"), "オペレーターとしてログインしました");

    // The password never reaches the log (every log line is echoed), and "/" lines are never
    // relayed.
    EXPECT_EQ(server.output.find("hunter2"), std::string::npos);
    EXPECT_EQ(server.output.find("guess"), std::string::npos);
    EXPECT_EQ(server.output.find("s3cond"), std::string::npos);
    EXPECT_NE(server.output.find("# Ann > /op adminpass ********"), std::string::npos);
    EXPECT_NE(server.output.find("# Ann > /login ********"), std::string::npos);
    EXPECT_TRUE(eve.CollectKind(KindChat, 100).empty());

    // Without a password remote administration is off again, for those logged in too.
    server.Type("adminpass");
    ASSERT_TRUE(server.WaitForOutput("リモート管理を無効にした"));
    EXPECT_EQ(NextSay(ann), kRightsEndedText);
    EXPECT_NE(ReadFile(fixture.folder + "/save/server_config.ini").find("adminhash=\n"),
              std::string::npos);
    ann.Send(BuildChat("/op say still here?"));
    EXPECT_EQ(NextSay(ann), "オペレーターではありません");
}

// A new password, none, or a reload that brings another hash: every operator's rights end at
// once, and each is told.
TEST(ServerAdministration, ChangingThePasswordEndsEveryOperatorsRights) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    ServerProcess& server = *fixture.server;
    const std::string configPath = server.Path("save/server_config.ini");
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    ASSERT_EQ(bob.Join("Bob"), 1);
    std::string otherHashLine;
    auto SetPassword = [&](const std::string& password) {
        std::size_t from = server.output.size();
        server.Type("adminpass " + password);
        return server.WaitForOutput("管理パスワードを設定した", kWaitMs, from);
    };
    ASSERT_TRUE(SetPassword("another one"));
    std::string config = ReadFile(configPath);
    std::size_t line = config.find("adminhash=");
    otherHashLine = config.substr(line, config.find('\n', line) - line);

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a new password", [&] { server.Type("adminpass a new one"); }},
        {"no password", [&] { server.Type("adminpass"); }},
        {"a reload with another hash",
         [&] {
             std::string text = ReadFile(configPath);
             std::size_t at = text.find("adminhash=");
             text.replace(at, text.find('\n', at) - at, otherHashLine);
             std::ofstream(configPath) << text;
             server.Type("reload");
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetPassword(kPassword)) << c.name;
        ASSERT_EQ(LogIn(ann, kPassword), "オペレーターとしてログインしました") << c.name;
        ASSERT_EQ(LogIn(bob, kPassword), "オペレーターとしてログインしました") << c.name;
        std::size_t from = server.output.size();
        c.change();
        EXPECT_EQ(NextSay(ann), kRightsEndedText) << c.name;
        EXPECT_EQ(NextSay(bob), kRightsEndedText) << c.name;
        EXPECT_TRUE(server.WaitForOutput("2P(Bob) はオペレーターではなくなった", kWaitMs, from));
        ann.Send(BuildChat("/op say still here?"));
        EXPECT_EQ(NextSay(ann), "オペレーターではありません") << c.name;
    }
    // A reload that leaves the password as it was leaves the operators as they were.
    ASSERT_TRUE(SetPassword(kPassword));
    ASSERT_EQ(LogIn(ann, kPassword), "オペレーターとしてログインしました");
    server.Type("reload");
    ASSERT_TRUE(server.WaitForOutput("コンフィグをリロードした"));
    ann.Send(BuildChat("/op say still here"));
    EXPECT_EQ(NextSay(ann), "still here");
}

}  // namespace
}  // namespace server_e2e
