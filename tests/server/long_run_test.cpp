// A server that has run for weeks: its clock past 2^31 and 2^32 milliseconds. Every time window
// (silences, rate limits, bans) must work across those points as anywhere else.
#include <gtest/gtest.h>

#include "server/game/guard/bans.h"
#include "server/game/guard/request_limits.h"
#include "server/game/session_upkeep.h"
#include "tests/server/server_test_fixture.h"

namespace {

using server_e2e::FakeClient;

constexpr Millis kWrap31 = Millis{1} << 31;
constexpr Millis kWrap32 = Millis{1} << 32;
// Close enough below the point that a one-second window opened before it ends after it.
constexpr Millis kLead = 500;
// The silence check runs every 301 frames: a drop may come this late.
constexpr Millis kCheckLag = 5100;

class LongRun : public ServerInProcess, public ::testing::WithParamInterface<Millis> {
  protected:
    void SetUp() override {
        SetClockStart(GetParam() - kLead);
        ServerInProcess::SetUp();
    }
    void TearDown() override {
        ServerInProcess::TearDown();
        SetClockStart(kDefaultClockStart);
    }
    // Frames until the clock has passed the point by ms.
    void RunPast(Millis ms) {
        while (GetNowCount() < GetParam() + ms) Frame();
    }
    // Information answers that come for count requests sent in one frame.
    int AnswersFor(FakeClient& client, int count) {
        for (int i = 0; i < count; ++i) client.Send(BuildHello(kHelloInformation));
        Frame();
        int answers = 0;
        while (client.ReceiveKind(KindServerInfo, 200)) answers += 1;
        return answers;
    }
};

TEST_P(LongRun, BansSilencesAndRateLimitsHoldAcrossTheWrap) {
    ASSERT_GT(GetNowCount(), 0);
    FakeClient talker(port), quiet(port), asker(port);
    ASSERT_EQ(Join(talker, "Talker"), 0);
    ASSERT_EQ(Join(quiet, "Quiet"), 1);
    Frame("ban 10.1.2.3 60");
    const long long bannedAt = BanClockSeconds();

    // The rate limit's second opens before the point and ends after it.
    EXPECT_EQ(AnswersFor(asker, kInformationAnswersPerSecond + 2), kInformationAnswersPerSecond);
    RunPast(0);
    EXPECT_EQ(AnswersFor(asker, 1), 0);
    RunPast(2 * kLead);
    EXPECT_EQ(AnswersFor(asker, 1), 1);

    // The talker keeps talking; the quiet one was last heard before the point.
    while (GetNowCount() < GetParam() + kActiveSilenceMs - 2 * kLead) {
        talker.Send(BuildStatusAck());
        Frames(60);
    }
    EXPECT_TRUE(Participants()[0].Connected());
    EXPECT_TRUE(Participants()[1].Connected()) << "timed out early";
    RunPast(kActiveSilenceMs + kCheckLag);
    EXPECT_FALSE(Participants()[1].Connected()) << "kept after its silence";
    EXPECT_TRUE(Participants()[0].Connected());

    Frame("bans");
    const long long left = 60 - (BanClockSeconds() - bannedAt) / 60;
    EXPECT_NE(LogText().find("10.1.2.3 : 残り " + std::to_string(left) + " 分"), std::string::npos)
        << LogText();
    EXPECT_GE(left, 58);
    std::string file = server_e2e::ReadFile("save/ban.ini");
    EXPECT_NE(file.find("10.1.2.3=" + std::to_string(bannedAt + 3600) + "\n"), std::string::npos)
        << file;
}

INSTANTIATE_TEST_SUITE_P(Points, LongRun, ::testing::Values(kWrap31, kWrap32));

}  // namespace
