// Chat lines that may carry the operator password: whatever spaces an input method puts after
// the word, and whether they start with "/" or "!", they are masked in the log and reach nobody.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/game/guard/admin_password.h"
#include "server/game/guard/command_log.h"
#include "server/game/guard/operators.h"
#include "tests/server/server_test_fixture.h"

namespace {

using server_e2e::FakeClient;
constexpr const char* kSecret = "Zebra42";
constexpr const char* kBusyText =
    "ほかのログインを確認中です。少し待ってからもう一度試してください";
constexpr const char* kLockedText = "ログインの失敗が多すぎます。しばらく待ってください";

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
    // The server messages waiting for client, without moving the clock.
    static std::vector<std::string> WaitingSays(FakeClient& client) {
        std::vector<std::string> says;
        while (auto datagram = client.TakeWaiting()) {
            if ((*datagram)[0] == KindServerSay)
                says.push_back(ParseServerSay(*datagram).value_or(""));
        }
        return says;
    }
    // Sends a chat text and runs frames (beside the password check) until the server answers;
    // while the checks are busy, asks again a second later. The clock stands while a check runs:
    // its real time would otherwise end windows and sessions as the machine's load pleases.
    std::string AnswerTo(FakeClient& client, const std::string& chat) {
        constexpr int kFramesPerSecond = 60;
        std::string answer = kBusyText;
        for (int attempt = 0; attempt < 5 && answer == kBusyText; ++attempt) {
            if (attempt > 0) Frames(kFramesPerSecond);
            client.Send(BuildChat(chat));
            std::vector<std::string> says;
            for (int frame = 0; frame < 5000 && says.empty(); ++frame) {
                ServerFrame(std::nullopt);
                says = WaitingSays(client);
                if (says.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            answer = says.empty() ? "(none)" : says.front();
        }
        return answer;
    }
};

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

// The password check runs beside the frames: while one runs, another login is asked at once to try
// again in a moment (no failure of its own) and the others are served; the first is answered by a
// later frame when its check is done.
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
    EXPECT_EQ(ParseServerSay(*waitAnswer).value_or(""), kBusyText);
    std::optional<Datagram> answer;
    for (int frame = 0; frame < 3000 && !answer; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frame();
        answer = ann.ReceiveKind(KindServerSay, 0);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(ParseServerSay(*answer).value_or(""), "パスワードが違います");
}

// Players behind one address (a LAN party behind its router) are counted apart: a guesser locks out
// itself, not the operator beside it. Joining again and again from new ports gives no endless
// guesses: the address has a limit of its own.
TEST_F(OperatorChat, AGuesserLocksOutItselfAndNotAnotherPlayerOfItsAddress) {
    FakeClient ann(port), bob(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    ASSERT_EQ(Join(bob, "Bob"), 1);
    RunAdminPassCommand("adminpass right one");
    for (int attempt = 0; attempt < kLoginFailuresAllowed; ++attempt)
        ASSERT_EQ(AnswerTo(ann, "/login guess"), "パスワードが違います");
    EXPECT_EQ(AnswerTo(ann, "/login right one"), kLockedText);
    EXPECT_EQ(AnswerTo(bob, "/login right one"), "オペレーターとしてログインしました");

    int failures = kLoginFailuresAllowed;
    for (int rejoin = 0; failures < kLoginFailuresPerAddress; ++rejoin) {
        FakeClient guesser(port);
        ASSERT_EQ(Join(guesser, "Eve"), 2) << rejoin;
        for (int attempt = 0;
             attempt < kLoginFailuresAllowed && failures < kLoginFailuresPerAddress;
             ++attempt, ++failures)
            ASSERT_EQ(AnswerTo(guesser, "/login guess"), "パスワードが違います");
        LeaveParticipant(Participants()[2]);
    }
    FakeClient carol(port);
    ASSERT_EQ(Join(carol, "Carol"), 2);
    EXPECT_EQ(AnswerTo(carol, "/login right one"), kLockedText);
}

// The sum of N over every "PREFIX N SUFFIX" line of log.
int SumOfCounts(const std::string& log, const std::string& prefix) {
    int sum = 0;
    for (std::size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
        sum += std::atoi(log.c_str() + at + prefix.size());
    return sum;
}

int CountOf(const std::string& log, const std::string& text) {
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        count += 1;
    return count;
}

// A thousand refused logins a second would write two lines each: a budget of lines per
// participant and minute, and one summary line for the rest.
TEST_F(OperatorChat, AFloodOfRefusedLoginsWritesItsBudgetOfLinesAndASummary) {
    FakeClient ann(port);
    ASSERT_EQ(Join(ann, "Ann"), 0);
    RunAdminPassCommand("adminpass right one");
    for (int attempt = 0; attempt < kLoginFailuresAllowed; ++attempt)
        ASSERT_EQ(AnswerTo(ann, "/login guess"), "パスワードが違います");
    const std::size_t logBefore = LogText().size();
    constexpr int kFlood = 1000;
    constexpr int kPerFrame = 50;  // well within the sockets' buffers
    std::size_t answers = 0;
    for (int sent = 0; sent < kFlood; sent += kPerFrame) {
        for (int i = 0; i < kPerFrame; ++i) ann.Send(BuildChat("/login guess"));
        Frame();
        answers += WaitingSays(ann).size();
    }
    // Each is still answered: the limit is on the log.
    EXPECT_EQ(answers, static_cast<std::size_t>(kFlood));
    Frames(static_cast<int>(kCommandLogWindowMs * 60 / 1000) + 2);
    const std::string log = LogText();
    RecordProperty("log_bytes_per_1000_refused_logins", static_cast<int>(log.size() - logBefore));
    // Every line was either written or counted in a summary; only the budget was written.
    const int chatLines = CountOf(log, "# Ann > /login ********");
    const int refusals = CountOf(log, "1P(Ann) のログイン");
    const int held = SumOfCounts(log, "1P(Ann) のコマンドのログ ");
    EXPECT_EQ(chatLines + refusals + held, 2 * (kFlood + kLoginFailuresAllowed));
    // All within one minute: one budget was written.
    EXPECT_EQ(chatLines + refusals, kLoggedCommandLinesPerWindow);
    EXPECT_GT(held, 2 * kFlood - 2 * kLoggedCommandLinesPerWindow);
}

}  // namespace
