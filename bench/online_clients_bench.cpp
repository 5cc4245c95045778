// What eight real clients cost the network: eight headless Tarnox programs join the real server
// through a counting relay on loopback and play for half a minute, the first N of them digging
// (down and aside) and the others standing; the downstream per client (datagrams with their UDP
// and IP headers) is reported in kbit/s, in all and for the bands alone. Most of it is the
// others' states and hits; the bands are those the diggers reach and the refreshes that heal
// lost broadcasts.
// Run from anywhere: the programs and the generated assets are found where the build put them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/lossy_relay.h"
#include "tests/e2e/online_harness.h"
#include "tests/e2e/server_harness.h"

namespace {

using online_e2e::ClientProcess;
using online_e2e::ConnectFromTitle;
using server_e2e::LossyRelay;
using server_e2e::ServerFixture;

constexpr int kClients = 8;
constexpr int kJoinedFrame = 700;  // all have joined and started digging by this iteration
constexpr int kMeasureSeconds = 30;

std::vector<std::string> PlayerScript(bool digs) {
    std::vector<std::string> script = ConnectFromTitle(10);
    script.push_back("300 tap J");
    if (!digs) return script;
    script.push_back("400 key S down");
    script.push_back("400 key J down");
    for (int frame = 700; frame < 700 + 60 * (kMeasureSeconds + 10); frame += 600) {
        script.push_back(std::to_string(frame) + " tap A 20");
        script.push_back(std::to_string(frame + 300) + " tap D 20");
    }
    return script;
}

void BM_DownstreamPerClientWithEightRealClients(benchmark::State& state) {
    for (auto _ : state) {
        ServerFixture server;
        if (!server.Started()) {
            state.SkipWithError("the server did not start");
            return;
        }
        LossyRelay relay(server.port, 0.0, 1);
        std::vector<std::unique_ptr<ClientProcess>> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(
                std::make_unique<ClientProcess>("P" + std::to_string(i + 1), relay.Port()));
            clients.back()->extraArguments = {"--draw-only-screenshots"};
            clients.back()->Start(PlayerScript(i < state.range(0)), kJoinedFrame, kJoinedFrame);
        }
        for (auto& client : clients) client->WaitForShot(kJoinedFrame, 120000);
        const long long before = relay.BytesToClients();
        const long long bandsBefore = relay.BytesToClients(KindMapBand);
        std::this_thread::sleep_for(std::chrono::seconds(kMeasureSeconds));
        const long long bytes = relay.BytesToClients() - before;
        const long long bandBytes = relay.BytesToClients(KindMapBand) - bandsBefore;
        relay.Cut();
        for (auto& client : clients) client->Stop();
        const auto perClient = [](long long count) {
            return static_cast<double>(count) * 8 / 1000 / kMeasureSeconds / kClients;
        };
        state.counters["down_kbit_s_per_client"] = perClient(bytes);
        state.counters["bands_kbit_s_per_client"] = perClient(bandBytes);
    }
}
// The argument: how many of the eight dig.
BENCHMARK(BM_DownstreamPerClientWithEightRealClients)
    ->Arg(1)
    ->Arg(kClients)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
