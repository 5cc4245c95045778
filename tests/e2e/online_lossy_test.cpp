// Real clients and the real server through a relay that loses datagrams: a join through heavy
// loss still succeeds, and after a minute of digging through 20% loss both clients' maps agree
// with the server's on every cell the digger broke.
#include <gtest/gtest.h>

#include <map>

#include "tests/e2e/lossy_relay.h"
#include "tests/e2e/online_harness.h"
#include "tests/e2e/server_harness.h"

namespace online_e2e {
namespace {

using server_e2e::LossyRelay;
using server_e2e::ServerFixture;

constexpr int kWaitMs = 120000;
constexpr const char* kJoinedLine = "としてゲームに参加！";

struct DumpRow {
    bool loaded = false;
    std::string cells;
};
using MapDump = std::map<int, DumpRow>;

MapDump ReadDump(const fs::path& path) {
    MapDump dump;
    std::istringstream text(ReadText(path));
    int row = 0, loaded = 0;
    std::string cells;
    while (text >> row >> loaded >> cells) dump[row] = {loaded == 1, cells};
    return dump;
}

// The cell's two hex digits, or empty when the dump does not hold it.
std::string CellOf(const MapDump& dump, int column, int row) {
    auto found = dump.find(row);
    if (found == dump.end() || !found->second.loaded) return "";
    return found->second.cells.substr(static_cast<std::size_t>(column) * 2, 2);
}

// Half the datagrams each way are lost: the join request is repeated until one gets through
// and is answered, well within the ten seconds an attempt may take.
TEST(OnlineLossy, AJoinThroughHalfTheDatagramsLostSucceeds) {
    ServerFixture server;
    ASSERT_TRUE(server.Started());
    LossyRelay relay(server.port, 0.5, 3);
    ClientProcess ann("Ann", relay.Port());
    ann.Start(ConnectFromTitle(10));
    EXPECT_TRUE(ann.WaitForChatLog(kJoinedLine, 30000)) << ann.Errors();
    // Joined within the attempt's ten seconds, and only because the request was repeated: with
    // this seed the first request or its answer is lost.
    EXPECT_GE(relay.FromClients(KindHello), 2);
    EXPECT_EQ(ann.Stop(), 0);
}

TEST(OnlineLossy, AfterAMinuteOfDiggingThroughLossEveryMapAgrees) {
    ServerFixture server({"--map-dump", "map.txt"});
    ASSERT_TRUE(server.Started());
    LossyRelay relay(server.port, 0.2, 11);

    // The watcher joins and plays at the surface; the digger digs down (and aside) for a minute
    // of its own clock, then stands still while the band refreshes settle, and ends.
    ClientProcess watcher("Watch", relay.Port());
    std::vector<std::string> watcherScript = ConnectFromTitle(10);
    watcherScript.push_back("300 tap J");
    watcher.extraArguments = {"--draw-only-screenshots", "--map-dump", "map.txt"};
    watcher.Start(watcherScript);
    ASSERT_TRUE(watcher.WaitForChatLog(kJoinedLine, kWaitMs)) << watcher.Errors();

    constexpr int kDigFrom = 400, kDigFrames = 3600, kSettleFrames = 900;
    ClientProcess digger("Dig", relay.Port());
    std::vector<std::string> digScript = ConnectFromTitle(10);
    digScript.push_back("300 tap J");
    digScript.push_back(std::to_string(kDigFrom) + " key S down");
    digScript.push_back(std::to_string(kDigFrom) + " key J down");
    for (int frame = kDigFrom + 300; frame < kDigFrom + kDigFrames; frame += 600) {
        digScript.push_back(std::to_string(frame) + " tap A 20");
        digScript.push_back(std::to_string(frame + 300) + " tap D 20");
    }
    digScript.push_back(std::to_string(kDigFrom + kDigFrames) + " key J up");
    digScript.push_back(std::to_string(kDigFrom + kDigFrames) + " key S up");
    digger.extraArguments = {"--draw-only-screenshots", "--map-dump", "map.txt", "--frames",
                             std::to_string(kDigFrom + kDigFrames + kSettleFrames)};
    digger.Start(digScript);
    ASSERT_EQ(digger.WaitForExit(kWaitMs * 3), 0) << digger.Errors();

    // The watcher refreshes its bands a while longer, then everyone writes its map; the network
    // goes first, so that the server does not see the watcher leave and start a new world.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    relay.Cut();
    ASSERT_EQ(watcher.Stop(), 0) << watcher.Errors();
    ASSERT_EQ(server.server->Stop(), 0);

    const std::set<std::pair<int, int>> broken = relay.BrokenCells();
    EXPECT_GE(broken.size(), 3u) << server.server->output;
    EXPECT_GT(relay.Dropped(), 0);
    const MapDump serverMap = ReadDump(server.folder + "/map.txt");
    const MapDump diggerMap = ReadDump(digger.Path("map.txt"));
    const MapDump watcherMap = ReadDump(watcher.Path("map.txt"));
    ASSERT_FALSE(serverMap.empty());
    std::printf("%zu cells broken, %d datagrams lost, %d passed\n", broken.size(), relay.Dropped(),
                relay.Forwarded());
    int watched = 0;
    for (const auto& [column, row] : broken) {
        const std::string truth = CellOf(serverMap, column, row);
        const std::string dug = CellOf(diggerMap, column, row);
        const std::string seen = CellOf(watcherMap, column, row);
        if (!dug.empty()) {
            EXPECT_EQ(dug, truth) << "the digger's cell " << column << "," << row;
        }
        if (!seen.empty()) {
            EXPECT_EQ(seen, truth) << "the watcher's cell " << column << "," << row;
        }
        watched += seen.empty() ? 0 : 1;
    }
    EXPECT_GT(watched, 0);
}

}  // namespace
}  // namespace online_e2e
