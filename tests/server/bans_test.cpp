#include "server/game/guard/bans.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "server/files/ban_file.h"
#include "server/files/server_config.h"
#include "tests/server/server_test_fixture.h"

namespace {

using server_e2e::FakeClient;
using server_e2e::kLoopback;

TEST(BanFile, DamagedLinesAreSkippedAndNumbered) {
    BanFileContents contents = ParseBanText(
        "# comment\n"
        "10.0.0.1=never\r\n"
        "\n"
        "10.0.0.2=1700000000\n"
        "10.0.0.3\n"                   // no "="
        "10.0.0.256=never\n"           // a byte above 255
        "10.0.0=never\n"               // three bytes
        "10.0.0.4=-5\n"                // a negative second
        "10.0.0.5=soon\n"              // not a number
        "10.0.0.6=9999999999999999\n"  // too many digits
        " 10.0.0.7=never\n"            // leading space
        "10.0.0.+8=never\n"            // a sign
        "10.0.0.9=1\n");
    ASSERT_EQ(contents.entries.size(), 3u);
    EXPECT_EQ(contents.entries[0].address, (IPDATA{10, 0, 0, 1}));
    EXPECT_EQ(contents.entries[0].until, kBanNeverEnds);
    EXPECT_EQ(contents.entries[1].until, 1700000000);
    EXPECT_EQ(contents.entries[2].address, (IPDATA{10, 0, 0, 9}));
    EXPECT_EQ(contents.damagedLines, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    // What is written reads back the same.
    EXPECT_EQ(ParseBanText(BanText(contents.entries)).entries.size(), 3u);
    EXPECT_TRUE(ParseBanText(BanText(contents.entries)).damagedLines.empty());
}

// Adds a raw join request to the in-process server, so that a refusal can be read as a code
// instead of failing inside Join.
class Bans : public ServerInProcess {
  protected:
    // The JoinReply code a join request gets, or -1 without an answer.
    int JoinCode(FakeClient& client) {
        client.Send(BuildHello(kHelloJoin));
        Frame();
        // The code is the reply's second byte. 0 means the client was let in, so silence needs a
        // value of its own, -1.
        auto reply = client.ReceiveKind(KindJoinReply, 200);
        return reply ? (*reply)[1] : -1;
    }
};

TEST_F(Bans, AKickBansTheAddressForTheConfiguredMinutesAndTheKickedAreToldWhy) {
    Config().kickban = 1;
    FakeClient ann(port), bob(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    Frame("kick 1");
    // The refusal code first, for clients that show why; then the Disconnect every client knows.
    auto kicked = ann.ReceiveKind(KindJoinReply, 200);
    ASSERT_TRUE(kicked);
    EXPECT_EQ((*kicked)[1], kRefusedBanned);
    EXPECT_TRUE(ann.ReceiveKind(KindDisconnect, 200));
    EXPECT_NE(LogText().find("127.0.0.1 を 1 分間 BAN した"), std::string::npos);

    // Bob did nothing wrong, but he shares Ann's address, and the ban is on the address.
    EXPECT_EQ(JoinCode(bob), kRefusedBanned);
    EXPECT_FALSE(Participants()[0].Connected());
    // Information requests are still answered.
    bob.Send(BuildHello(kHelloInformation));
    Frame();
    EXPECT_TRUE(bob.ReceiveKind(KindServerInfo, 200));

    // One minute is 3600 frames at 60 a second. After 58 seconds of frames the ban still holds; 3
    // more make 61, and it has run out.
    Frames(58 * 60);
    EXPECT_EQ(JoinCode(bob), kRefusedBanned);
    Frames(3 * 60);
    EXPECT_EQ(JoinCode(bob), 0);
}

TEST_F(Bans, KickBanZeroBansNobody) {
    Config().kickban = 0;
    FakeClient ann(port), again(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    Frame("kick 1");
    EXPECT_EQ(JoinCode(again), 0);
}

TEST_F(Bans, ConsoleBanUnbanAndTheList) {
    FakeClient ann(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    // Without minutes the ban has no end, which is why this one is listed last although it was
    // made first.
    Frame("ban 10.1.2.3");
    Frame("ban 10.9.9.9 90");
    Frame("ban 1 30");  // the slot's address, and the slot is kicked
    EXPECT_FALSE(Participants()[0].Connected());
    EXPECT_EQ((*ann.ReceiveKind(KindJoinReply, 200))[1], kRefusedBanned);
    Frame("bans");
    std::string log = LogText();
    EXPECT_NE(log.find("BAN リスト : 3 件\n"), std::string::npos);
    std::size_t soonest = log.find("  127.0.0.1 : 残り 30 分\n");
    std::size_t later = log.find("  10.9.9.9 : 残り 90 分\n");
    std::size_t endless = log.find("  10.1.2.3 : 無期限\n");
    // find returns npos, the largest size_t, for a missing line. The chain soonest < later <
    // endless, with endless not npos, therefore proves that all three lines are there as well as
    // their order.
    EXPECT_LT(soonest, later);
    EXPECT_LT(later, endless);
    EXPECT_NE(endless, std::string::npos);

    Frame("unban 127.0.0.1");
    EXPECT_NE(LogText().find("127.0.0.1 の BAN を解除した"), std::string::npos);
    // Ann gets slot 1 again here. The malformed commands below must leave her connected, and "ban
    // 2" fails because that slot is empty.
    EXPECT_EQ(JoinCode(ann), 0);
    Frame("unban 127.0.0.1");
    EXPECT_NE(LogText().find("127.0.0.1 は BAN されていない"), std::string::npos);

    // Malformed commands change nothing and say how the command is used.
    for (const char* command : {"ban", "ban 9", "ban 2", "ban 1.2.3", "ban 1.2.3.4 0",
                                "ban 1.2.3.4 -5", "ban 1.2.3.4 x", "ban 1.2.3.4 99999999"})
        Frame(command);
    Frame("unban nobody");
    Frame("bans");
    log = LogText();
    EXPECT_NE(log.rfind("BAN リスト : 2 件\n"), std::string::npos);
    EXPECT_NE(log.find("使い方 : unban A.B.C.D"), std::string::npos);
    EXPECT_TRUE(Participants()[0].Connected());
    EXPECT_EQ(log.find("1.2.3.4 を"), std::string::npos);
}

TEST_F(Bans, TheFileIsLoadedWithDamagedAndExpiredLinesDroppedAndReported) {
    long long now = BanClockSeconds();
    std::ofstream("save/ban.ini") << "127.0.0.1=" << now + 600 << "\n"
                                  << "10.0.0.1=" << now - 1 << "\n"
                                  << "garbage\n"
                                  << "10.0.0.2=never\n";
    LoadBans();
    std::string log = LogText();
    EXPECT_NE(log.find("BAN リストの 3 行目は壊れているので無視した"), std::string::npos);
    EXPECT_NE(log.find("BAN リストを読み込んだ : 2 件"), std::string::npos);
    std::string file = server_e2e::ReadFile("save/ban.ini");
    EXPECT_EQ(file.find("garbage"), std::string::npos);
    EXPECT_EQ(file.find("10.0.0.1="), std::string::npos);
    EXPECT_NE(file.find("10.0.0.2=never\n"), std::string::npos);
    FakeClient ann(port);
    EXPECT_EQ(JoinCode(ann), kRefusedBanned);
}

// A ban file that is no regular file is neither waited on nor written over; one with an
// address on two lines is unbanned whole; hand edits take effect on "reload".
TEST_F(Bans, TheFileIsCheckedUnbannedWholeAndReloaded) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    // Opening a fifo for reading can block until a writer comes, and /dev/zero has no end, so a
    // plain read of either could hang the server.
    const Case refused[] = {
        {"fifo", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
        {"link to /dev/zero",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const Case& c : refused) {
        std::filesystem::remove("save/ban.ini");
        c.make("save/ban.ini");
        LoadBans();
        EXPECT_NE(LogText().rfind("BAN リストを読めなかった"), std::string::npos) << c.name;
        // A new ban makes the server save its list. If that save replaced the special file, a
        // regular file would now stand in its place.
        Frame("ban 10.0.0.7");
        EXPECT_FALSE(std::filesystem::is_regular_file("save/ban.ini")) << c.name;
    }

    // The last case left a link to /dev/zero here; without removing it, the stream below would
    // write through the link and no ban file would exist.
    std::filesystem::remove("save/ban.ini");
    std::ofstream("save/ban.ini") << "127.0.0.1=never\n10.0.0.1=never\n127.0.0.1=never\n";
    LoadBans();
    FakeClient ann(port);
    EXPECT_EQ(JoinCode(ann), kRefusedBanned);
    Frame("unban 127.0.0.1");
    EXPECT_EQ(server_e2e::ReadFile("save/ban.ini").find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(JoinCode(ann), 0);

    // An operator's edit by hand, then a ban through the console: both hold.
    std::ofstream("save/ban.ini", std::ios::app) << "10.0.0.2=never\n";
    Frame("reload");
    Frame("ban 10.0.0.3");
    std::string file = server_e2e::ReadFile("save/ban.ini");
    for (const char* address : {"10.0.0.1=", "10.0.0.2=", "10.0.0.3="})
        EXPECT_NE(file.find(address), std::string::npos) << address << " in\n" << file;
}

}  // namespace
