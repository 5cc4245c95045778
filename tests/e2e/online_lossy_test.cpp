// Real clients and the real server through a relay that loses datagrams: a join through heavy
// loss still succeeds, and after a minute of digging through 20% loss both clients' maps agree
// with the server's on every cell the digger broke. Through a relay that delays and reorders, a
// digger is never buried, thrown or left with a map that differs from the server's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "tests/e2e/lossy_relay.h"
#include "tests/e2e/online_harness.h"
#include "tests/e2e/server_harness.h"
#include "world/map.h"

namespace online_e2e {
namespace {

using server_e2e::LossyRelay;
using server_e2e::ServerFixture;

constexpr int kLossyWaitMs = 120000;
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
    ASSERT_TRUE(watcher.WaitForChatLog(kJoinedLine, kLossyWaitMs)) << watcher.Errors();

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
    ASSERT_EQ(digger.WaitForExit(kLossyWaitMs * 3), 0) << digger.Errors();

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

// One digger alone on a server of its own, through a relay with a one-way delay and jitter: it
// digs down (and aside) for a minute of real time, then stands while the band refreshes settle.
struct DelayedDig {
    int delayMs;
    unsigned serverSeed;
    int digFrames = 3600;
};

class DelayedDigRun {
  public:
    static constexpr int kDigFrom = 400, kSettleFrames = 600;

    explicit DelayedDigRun(const DelayedDig& run)
        : run_(run),
          end_(kDigFrom + run.digFrames + kSettleFrames),
          server_({"--map-dump", "map.txt", "--seed", std::to_string(run.serverSeed)}),
          relay_(server_.port, 0.0, run.serverSeed, run.delayMs, run.delayMs / 2),
          digger_("Dig", relay_.Port()) {}

    bool Start() {
        if (!server_.Started()) return false;
        std::vector<std::string> script = ConnectFromTitle(10);
        script.push_back("300 tap J");
        script.push_back(std::to_string(kDigFrom) + " key S down");
        script.push_back(std::to_string(kDigFrom) + " key J down");
        const int digEnd = kDigFrom + run_.digFrames;
        for (int frame = kDigFrom + 300; frame < digEnd; frame += 600) {
            script.push_back(std::to_string(frame) + " tap A 20");
            script.push_back(std::to_string(frame + 300) + " tap D 20");
        }
        script.push_back(std::to_string(digEnd) + " key J up");
        script.push_back(std::to_string(digEnd) + " key S up");
        // The one drawn frame marks the end: the network is cut before anyone leaves, so that
        // the server keeps the world it dumps.
        digger_.extraArguments = {"--draw-only-screenshots", "--map-dump", "map.txt"};
        digger_.Start(script, end_, end_);
        return true;
    }

    void Finish() {
        const int waitMs = kLossyWaitMs + end_ * 1000 / 60 * 2;
        ASSERT_TRUE(digger_.WaitForShot(end_, waitMs)) << digger_.Errors();
        relay_.Cut();
        ASSERT_EQ(server_.server->Stop(), 0);
        ASSERT_EQ(digger_.Stop(), 0) << digger_.Errors();
    }

    void Check() {
        const std::string what =
            std::to_string(run_.delayMs) + " ms, server seed " + std::to_string(run_.serverSeed);
        SCOPED_TRACE(what);
        const auto positions = relay_.PositionsOf(0);
        ASSERT_FALSE(positions.empty());
        bool below = false;
        double deepest = 0;
        int thrown = 0, outside = 0;
        for (const auto& at : positions) {
            deepest = std::max(deepest, at.y);
            below = below || at.y > CellSize;
            thrown += below && at.y < 0 ? 1 : 0;
            outside += at.x < 0 || at.x > kMapWidth * CellSize ? 1 : 0;
        }
        EXPECT_EQ(thrown, 0) << "state messages above the surface after digging below it";
        EXPECT_EQ(outside, 0) << "state messages beyond the side walls";
        EXPECT_EQ(relay_.FromClients(KindDied), 0);
        EXPECT_GT(deepest, 10 * CellSize) << "the digger got down";

        const std::set<std::pair<int, int>> broken = relay_.BrokenCells();
        EXPECT_GE(broken.size(), 10u);
        const MapDump serverMap = ReadDump(server_.folder + "/map.txt");
        const MapDump diggerMap = ReadDump(digger_.Path("map.txt"));
        ASSERT_FALSE(serverMap.empty());
        int compared = 0;
        for (const auto& [column, row] : broken) {
            const std::string truth = CellOf(serverMap, column, row);
            const std::string dug = CellOf(diggerMap, column, row);
            if (truth.empty() || dug.empty()) continue;
            EXPECT_EQ(dug, truth) << "the digger's cell " << column << "," << row;
            ++compared;
        }
        EXPECT_GT(compared, 0);
        std::printf("%s: %zu cells broken, deepest y %.0f, %d datagrams overtaken\n", what.c_str(),
                    broken.size(), deepest, relay_.Overtaken());
    }

  private:
    DelayedDig run_;
    int end_;
    ServerFixture server_;
    LossyRelay relay_;
    ClientProcess digger_;
};

// The three delays run side by side (each digger on its own server), so the whole takes about
// one run's time. TARNOX_DELAY_SWEEP=N repeats the three with N further server seeds;
// TARNOX_LONG_DIG_MINUTES=M instead digs through 100 ms for M minutes.
TEST(OnlineDelayed, DiggingThroughDelayAndReorderingNeverBuriesNorThrowsTheDigger) {
    std::vector<DelayedDig> runs = {{15, 21}, {40, 22}, {100, 23}};
    if (const char* minutes = std::getenv("TARNOX_LONG_DIG_MINUTES")) {
        runs = {{100, 31, std::max(1, std::atoi(minutes)) * 3600}};
    } else if (const char* sweep = std::getenv("TARNOX_DELAY_SWEEP")) {
        const int more = std::atoi(sweep);
        for (int seed = 0; seed < more; ++seed)
            for (int delay : {15, 40, 100})
                runs.push_back({delay, static_cast<unsigned>(100 + seed * 3 + delay % 7)});
    }
    // At most three at once: the machine also runs other tests.
    for (std::size_t first = 0; first < runs.size(); first += 3) {
        std::vector<std::unique_ptr<DelayedDigRun>> group;
        for (std::size_t i = first; i < std::min(runs.size(), first + 3); ++i) {
            group.push_back(std::make_unique<DelayedDigRun>(runs[i]));
            ASSERT_TRUE(group.back()->Start());
        }
        for (auto& run : group) run->Finish();
        for (auto& run : group) run->Check();
    }
}

}  // namespace
}  // namespace online_e2e
