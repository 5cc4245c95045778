// The server's costs: a band built and sent, a frame with eight participants sending at a real
// client's rates, a burst of datagrams through the dispatcher, and a new world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "kit/core/udp.h"
#include "net/messages.h"
#include "server/files/server_config.h"
#include "server/game/dispatch.h"
#include "server/game/guard/admin_password.h"
#include "server/game/map_server.h"
#include "server/game/participants.h"
#include "server/server_frame.h"
#include "server/server_lifetime.h"
#include "tests/e2e/loopback.h"

namespace {

using server_e2e::FreeUdpPort;
using server_e2e::kLoopback;

// A server opened in a scratch folder, with n clients joined over loopback.
struct BenchServer {
    explicit BenchServer(int clientCount) {
        folder = std::filesystem::temp_directory_path() / "tarnox_server_bench";
        std::filesystem::create_directories(folder);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        PrepareServer();
        port = FreeUdpPort();
        OpenServer(port);
        StartFirstGame();
        for (int i = 0; i < clientCount; ++i) {
            int socket = MakeUDPSocket(-1);
            clients.push_back(socket);
            Send(i, BuildHello(kHelloJoin));
            ServerFrame(std::nullopt);
            Send(i, BuildName(i, "P" + std::to_string(i)));
            ServerFrame(std::nullopt);
        }
        Drain();
    }
    ~BenchServer() {
        CloseServer();
        for (int socket : clients) DeleteUDPSocket(socket);
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    void Send(int client, const Datagram& d) {
        NetWorkSendUDP(clients[client], kLoopback, port, d.data(), static_cast<int>(d.size()));
    }
    void Drain() {
        std::array<std::uint8_t, kMaxDatagramBytes> buffer;
        for (int socket : clients)
            while (NetWorkRecvUDP(socket, nullptr, nullptr, buffer.data(), kMaxDatagramBytes, 0) >=
                   0) {
            }
    }

    std::filesystem::path folder, previous;
    int port = 0;
    std::vector<int> clients;
};

void BM_BuildBand(benchmark::State& state) {
    static CMapServer map;
    map.InitBlockTable();
    map.NewMap();
    std::array<std::uint8_t, kMaxDatagramBytes> buffer;
    int band = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.BuildBand(buffer, (band++ % 50) * 20, map.width));
    }
}
BENCHMARK(BM_BuildBand);

// A band request dispatched: the band built from the server map and sent to the participant.
void BM_BuildAndSendBand(benchmark::State& state) {
    BenchServer server(1);
    Participant& p = Participants()[0];
    Datagram request = BuildBandRequest(3);
    int served = 0;
    for (auto _ : state) {
        p.bandsInWindow = 0;  // measure the work, not the rate limit
        Dispatch(p.address, p.port, request);
        if (++served % 64 == 0) {
            state.PauseTiming();
            server.Drain();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BuildAndSendBand);

// One server frame with eight participants sending what a real client sends: a state every 9th
// frame, two band requests every 11th, a profile every 181st, an acknowledgement of each status.
void BM_ServerFrameEightParticipants(benchmark::State& state) {
    BenchServer server(8);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 8; ++i) {
            int phase = frame + i;
            PlayerStateMsg ps;
            ps.slot = i;
            ps.presence = kPresenceInPlay;
            ps.health16 = 160;
            ps.deepestRow = 10 + frame / 60;
            if (phase % 9 == 0) server.Send(i, BuildPlayerState(ps));
            if (phase % 11 == 0) {
                server.Send(i, BuildBandRequest((phase / 11) % 10));
                server.Send(i, BuildBandRequest(5 + (phase / 11) % 10));
            }
            if (phase % 181 == 0) server.Send(i, BuildPlayerProfile({i, 1, 1, 0, 0, true, "P"}));
            if (phase % 181 == 1) server.Send(i, BuildStatusAck());
        }
        state.ResumeTiming();
        ServerFrame(std::nullopt);
        state.PauseTiming();
        server.Drain();
        ++frame;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ServerFrameEightParticipants)->Iterations(20000);

// A burst of 64 relayed states dispatched one after another.
void BM_DispatchBurst(benchmark::State& state) {
    BenchServer server(8);
    PlayerStateMsg ps;
    ps.presence = kPresenceInPlay;
    ps.health16 = 160;
    std::vector<Datagram> states;
    for (int i = 0; i < 8; ++i) {
        ps.slot = i;
        states.push_back(BuildPlayerState(ps));
    }
    for (auto _ : state) {
        for (int k = 0; k < 64; ++k) {
            Participant& p = Participants()[k % 8];
            Dispatch(p.address, p.port, states[k % 8]);
        }
        state.PauseTiming();
        server.Drain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_DispatchBurst);

// A frame under a flood of join and information requests: the most datagrams one frame takes, from
// one address (range 1) or each from another, forged address. The frame must stay well within its
// 60 Hz budget; share_of_frame is the part of 16.7 ms it used, in the thread's processor time so
// that other programs on a busy machine do not count (compare with the frame of eight
// participants above).
void BM_ServerFrameUnderRequestFlood(benchmark::State& state) {
    constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
    BenchServer server(4);
    const int addressCount = static_cast<int>(state.range(0));
    const Datagram requests[] = {BuildHello(kHelloInformation), BuildHello(kHelloJoin)};
    int sender = 0;
    double seconds = 0;
    auto threadSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    for (auto _ : state) {
        const double start = threadSeconds();
        for (int k = 0; k < kMaxDatagramsPerFrame; ++k) {
            sender = (sender + 1) % addressCount;
            IPDATA from{127, static_cast<unsigned char>(1 + (sender >> 16)),
                        static_cast<unsigned char>(sender >> 8),
                        static_cast<unsigned char>(sender)};
            Dispatch(from, 40000, requests[k % 2]);
        }
        ServerFrame(std::nullopt);
        seconds += threadSeconds() - start;
        state.PauseTiming();
        server.Drain();
        state.ResumeTiming();
    }
    state.counters["share_of_frame"] =
        seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
    state.SetItemsProcessed(state.iterations() * kMaxDatagramsPerFrame);
}
BENCHMARK(BM_ServerFrameUnderRequestFlood)->Arg(1)->Arg(1 << 16)->Unit(benchmark::kMillisecond);

// One password check as the frame would pay it were it done there (Argon2id, slow by design).
void BM_PasswordCheck(benchmark::State& state) {
    BenchServer server(0);
    RunAdminPassCommand("adminpass correct horse");
    const std::string hash = Config().adminHash;
    for (auto _ : state) benchmark::DoNotOptimize(PasswordMatchesHash(hash, "wrong guess"));
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

// Server frames at 60 Hz for three seconds while /login attempts arrive at the given rate, each
// from another (forged) address so that no lock-out stops them. The checks run off the frame:
// frame_work_p99_ms stays near that of the quiet run (rate 0), far below one check above.
void BM_ServerFrameWhileLoginsArrive(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 180;
    const int perSecond = static_cast<int>(state.range(0));
    BenchServer server(8);
    RunAdminPassCommand("adminpass correct horse");
    const Datagram login = BuildChat("/login wrong guess");
    std::vector<double> work;
    int sent = 0;
    for (auto _ : state) {
        auto next = Clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            // The frame's work includes the dispatch, as it would for a datagram off the socket.
            auto start = Clock::now();
            Participant& p = Participants()[frame % 8];
            if (perSecond > 0 && frame * perSecond / 60 >= sent) {
                p.address = IPDATA{127, 1, static_cast<unsigned char>(sent >> 8),
                                   static_cast<unsigned char>(sent)};
                Dispatch(p.address, p.port, login);
                sent += 1;
            }
            ServerFrame(std::nullopt);
            work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        server.Drain();
    }
    std::sort(work.begin(), work.end());
    state.counters["frame_work_p99_ms"] = work[work.size() * 99 / 100];
    state.counters["frame_work_max_ms"] = work.back();
    state.counters["logins_sent"] = sent;
}
BENCHMARK(BM_ServerFrameWhileLoginsArrive)
    ->Arg(0)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_NewMapOnTheServer(benchmark::State& state) {
    static CMapServer map;
    map.InitBlockTable();
    for (auto _ : state) map.NewMap();
}
BENCHMARK(BM_NewMapOnTheServer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
