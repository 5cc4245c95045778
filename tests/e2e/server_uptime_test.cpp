// The real server with its clock started just below 2^31 and 2^32 milliseconds (as after 24.8
// and 49.7 days of running): a ban given before the point still has its hour after it, in the
// list and in the file, the players stay, and the answer limit opens again after its second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/e2e/server_harness.h"

namespace server_e2e {
namespace {

constexpr long long kLead = 1500;  // ms of the run before the point

// The whole number that follows the first prefix in text; none when the prefix is missing or no
// digit follows it.
std::optional<long long> NumberAfter(const std::string& text, const std::string& prefix) {
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    const char* digits = text.c_str() + at + prefix.size();
    char* end = nullptr;
    const long long number = std::strtoll(digits, &end, 10);
    if (end == digits) return std::nullopt;
    return number;
}

class ServerUptime : public ::testing::TestWithParam<long long> {};

TEST_P(ServerUptime, ABanAndThePlayersOutlastTheClocksWrap) {
    auto start = std::chrono::steady_clock::now();
    ServerFixture fixture({"--clock-start", std::to_string(GetParam() - kLead)});
    ASSERT_TRUE(fixture.Started());
    ServerProcess& server = *fixture.server;
    FakeClient ann(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    ASSERT_TRUE(server.WaitForOutput("1P : Ann が入室"));
    server.Type("ban 10.1.2.3 60");
    ASSERT_TRUE(server.WaitForOutput("10.1.2.3 を 60 分間 BAN した"));
    const long long bannedAt = std::time(nullptr);
    ASSERT_LT(MillisecondsSince(start), kLead) << "the ban came after the point";

    // Ann keeps talking until well past the point.
    while (MillisecondsSince(start) < kLead + 1000) {
        ann.Send(BuildStatusAck());
        Sleep(100);
    }
    std::size_t from = server.output.size();
    server.Type("bans");
    ASSERT_TRUE(server.WaitForOutput("10.1.2.3 : 残り ", kWaitMs, from));
    const auto minutesLeft = NumberAfter(server.output.substr(from), "10.1.2.3 : 残り ");
    ASSERT_TRUE(minutesLeft);
    EXPECT_GE(*minutesLeft, 59);
    EXPECT_LE(*minutesLeft, 60);

    const auto until = NumberAfter(ReadFile(server.Path("save/ban.ini")), "10.1.2.3=");
    ASSERT_TRUE(until);
    EXPECT_NEAR(*until, bannedAt + 3600, 2);

    // Ann is still there, and the information answers (four a second) open again.
    FakeClient asker(fixture.port);
    for (int i = 0; i < 6; ++i) asker.Send(BuildHello(kHelloInformation));
    std::vector<Datagram> answers = asker.CollectKind(KindServerInfo, 300);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(ParseServerInfo(answers[0])->activeCount, 1);
    Sleep(1100);
    asker.Send(BuildHello(kHelloInformation));
    EXPECT_TRUE(asker.ReceiveKind(KindServerInfo, 1000));
}

INSTANTIATE_TEST_SUITE_P(Points, ServerUptime, ::testing::Values(1LL << 31, 1LL << 32));

}  // namespace
}  // namespace server_e2e
