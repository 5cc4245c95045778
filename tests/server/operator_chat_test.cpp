// Chat lines that may carry the operator password: whatever spaces an input method puts after
// the word, and whether they start with "/" or "!", they are masked in the log and reach nobody.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/game/guard/admin_password.h"
#include "server/game/guard/operators.h"
#include "tests/server/server_test_fixture.h"

namespace {

using server_e2e::FakeClient;
class OperatorChat : public ServerInProcess {
  protected:
    // What the log shows of Ann's last chat line.
    std::string LastChatLine() {
        const std::string mark = "# Ann > ";
        std::string log = LogText();
        std::size_t at = log.rfind(mark);
        if (at == std::string::npos) return "(none)";
        at += mark.size();
        return log.substr(at, log.find('\n', at) - at);
    }
};

constexpr const char* kSecret = "Zebra42";
const std::string kWideSpace = "\xE3\x80\x80";  // U+3000

TEST_F(OperatorChat, PasswordsAreMaskedAndNeverRelayedWhateverTheSpaces) {
    FakeClient ann(port), bob(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    ASSERT_EQ(Join(bob, "Bob"), 1);
    struct Case {
        std::string typed;
        std::string logged;
    };
    const std::string secret = kSecret;
    const Case cases[] = {
        {"/login " + secret, "/login ********"},
        {"/login" + kWideSpace + secret, "/login ********"},
        {"/login   " + secret, "/login ********"},
        {"/login" + kWideSpace + " " + kWideSpace + secret, "/login ********"},
        {"!login " + secret, "!login ********"},
        {"!login" + kWideSpace + secret, "!login ********"},
        {"/op adminpass " + secret, "/op adminpass ********"},
        {"/op  adminpass " + secret, "/op adminpass ********"},
        {"/op" + kWideSpace + "adminpass" + kWideSpace + secret, "/op adminpass ********"},
        {"!op adminpass " + secret, "!op adminpass ********"},
    };
    for (const Case& c : cases) {
        ann.Send(BuildChat(c.typed));
        Frame();
        EXPECT_FALSE(bob.ReceiveKind(KindChat, 0)) << c.typed << " was relayed";
        EXPECT_FALSE(ann.ReceiveKind(KindChat, 0)) << c.typed << " was relayed";
        EXPECT_EQ(LastChatLine(), c.logged) << c.typed;
    }
    EXPECT_EQ(LogText().find(kSecret), std::string::npos) << LogText();

    // Other chat is relayed and logged as typed, a word that only begins like one included.
    for (const std::string& typed : {"!loginx " + secret, "hello login " + secret}) {
        ann.Send(BuildChat(typed));
        Frame();
        EXPECT_TRUE(bob.ReceiveKind(KindChat, 200)) << typed;
        EXPECT_EQ(LastChatLine(), typed);
    }
}

TEST(OperatorChatForms, OnlyTheFirstWordCounts) {
    EXPECT_TRUE(IsOperatorChat("/login"));
    EXPECT_TRUE(IsOperatorChat("!op say hi"));
    EXPECT_TRUE(IsOperatorChat("/op" + kWideSpace + "kick 2"));
    EXPECT_FALSE(IsOperatorChat("/loginx"));
    EXPECT_FALSE(IsOperatorChat(" /login pw"));
    EXPECT_FALSE(IsOperatorChat("login pw"));
    EXPECT_FALSE(IsOperatorChat("/kick 2"));
    EXPECT_FALSE(IsOperatorChat(""));
    EXPECT_EQ(ChatTextForLog("/op say hi"), "/op say ********");
    EXPECT_EQ(ChatTextForLog("/op adminpass"), "/op adminpass");
    EXPECT_EQ(ChatTextForLog("hello"), "hello");
}

// The password check runs beside the frames: while one runs, another login is asked to wait at
// once and the others are served; the first is answered by a later frame when its check is done.
TEST_F(OperatorChat, ALoginIsCheckedBesideTheFramesOneAtATime) {
    FakeClient ann(port), bob(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    ASSERT_EQ(Join(bob, "Bob"), 1);
    RunAdminPassCommand("adminpass right one");
    ann.Send(BuildChat("/login wrong one"));
    Frame();
    bob.Send(BuildChat("/login right one"));
    Frame();
    auto waitAnswer = bob.ReceiveKind(KindServerSay, 0);
    ASSERT_TRUE(waitAnswer);
    EXPECT_EQ(ParseServerSay(*waitAnswer).value_or(""),
              "ログインの失敗が多すぎます。しばらく待ってください");
    std::optional<Datagram> answer;
    for (int frame = 0; frame < 3000 && !answer; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frame();
        answer = ann.ReceiveKind(KindServerSay, 0);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(ParseServerSay(*answer).value_or(""), "パスワードが違います");
}

}  // namespace
