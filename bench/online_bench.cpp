// The client's network costs with eight players: one frame's receiving and sending against a
// fake server that sends a busy frame's worth of messages, and a session of a few seconds
// against the real server (run from the build folder, next to Tarnox_Server) with seven other
// participants sending at a real client's rates, which reports the traffic the debug overlay
// shows and how long the bands of the view take to arrive after the join.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "client/app/online_frame.h"
#include "client/app/session_dispatch.h"
#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/online/session.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/world/map_draw.h"
#include "kit/core/clock.h"
#include "kit/core/udp.h"
#include "net/messages.h"
#include "tests/e2e/loopback.h"

namespace {

using server_e2e::FreeUdpPort;
using server_e2e::kLoopback;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 8;
constexpr int kStateEvery = 9;  // frames between a client's PlayerState messages

// The server program, found next to the benchmarks' working folder at start.
std::filesystem::path serverPath;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

PlayerStateMsg StateOf(int slot, int frame) {
    PlayerStateMsg state;
    state.slot = slot;
    state.presence = kPresenceInPlay;
    state.x128 = EncodePosition(100 + 30 * slot + frame % 50);
    state.y128 = EncodePosition(200 + frame % 7);
    state.deepestRow = 6;
    state.health16 = EncodeHealth(100, false);
    state.facing = 3;
    return state;
}

// Whether every band the view overlaps has arrived.
bool ViewBandsLoaded() {
    for (double y = map.drawCameraY; y < map.drawCameraY + 600 + BandRows * CellSize;
         y += BandRows * CellSize) {
        if (!map.IsBandLoaded(std::min(y, map.drawCameraY + 599))) return false;
    }
    return true;
}

// One frame of a joined client: the play scene's sends and the receiving of everything waiting,
// with the seven others' states, a hit and a band waiting as in a busy frame.
void BM_NetworkFrameWithEightPlayers(benchmark::State& state) {
    const int port = FreeUdpPort();
    const int server = MakeUDPSocket(port);
    session = ClientSession{};
    Connect("localhost:" + std::to_string(port));
    std::array<std::uint8_t, kMaxDatagramBytes> buffer;
    int clientPort = 0;
    while (NetWorkRecvUDP(server, nullptr, &clientPort, buffer.data(), kMaxDatagramBytes, 0) < 0) {
    }
    const Datagram join = BuildJoinReply(0, -1, 1);
    NetWorkSendUDP(server, kLoopback, clientPort, join.data(), static_cast<int>(join.size()));
    while (session.state != SessionJoined) Pump();

    MapBandMsg band{0, 0, kMapWidth, BandRows, std::vector<std::uint8_t>(kMapWidth * BandRows, 1)};
    std::vector<Datagram> frameMix = {BuildDigHit(3, 4, 2), BuildMapBand(band)};
    for (int slot = 1; slot < kPlayers; ++slot)
        frameMix.push_back(BuildPlayerState(StateOf(slot, 0)));
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const Datagram& d : frameMix) {
            NetWorkSendUDP(server, kLoopback, clientPort, d.data(), static_cast<int>(d.size()));
        }
        while (NetWorkRecvUDP(server, nullptr, nullptr, buffer.data(), kMaxDatagramBytes, 0) >= 0) {
        }
        state.ResumeTiming();
        OnlinePlayStep();
        PumpOnlineSession();
        ++frame;
    }
    Leave();
    frameState.onlineActive = false;
    DeleteUDPSocket(server);
}
BENCHMARK(BM_NetworkFrameWithEightPlayers)->Unit(benchmark::kMicrosecond);

// The real server in a scratch folder, with its output thrown away.
struct ServerProcess {
    explicit ServerProcess(int port) {
        folder = std::filesystem::temp_directory_path() /
                 ("tarnox_online_bench_server_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::string path = serverPath.string();
        pid = fork();
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0) _exit(127);
            if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
            const std::string portWord = "port=" + std::to_string(port);
            execl(path.c_str(), path.c_str(), "--headless", portWord.c_str(), nullptr);
            _exit(127);
        }
    }
    ~ServerProcess() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    pid_t pid = -1;
};

// A participant of the server that only sends its state and answers the status.
struct FakeParticipant {
    int socket = MakeUDPSocket(-1);
    int slot = -1;
    int port = 0;
    void Send(const Datagram& d) {
        NetWorkSendUDP(socket, kLoopback, port, d.data(), static_cast<int>(d.size()));
    }
    // Reads everything waiting; answers a status. Returns the kinds read.
    std::vector<int> Drain() {
        std::array<std::uint8_t, kMaxDatagramBytes> buffer;
        std::vector<int> kinds;
        int length;
        while ((length = NetWorkRecvUDP(socket, nullptr, nullptr, buffer.data(), kMaxDatagramBytes,
                                        0)) > 0) {
            kinds.push_back(buffer[0]);
            if (buffer[0] == KindStatus) Send(BuildStatusAck());
            if (buffer[0] == KindJoinReply && buffer[1] < kSlotCount) slot = buffer[1];
        }
        return kinds;
    }
};

void BM_SessionWithEightPlayersOnTheRealServer(benchmark::State& state) {
    if (!std::filesystem::exists(serverPath)) {
        state.SkipWithError("run from the build folder, next to Tarnox_Server");
        return;
    }
    const int port = FreeUdpPort();
    ServerProcess server(port);
    std::vector<FakeParticipant> others(kPlayers - 1);
    for (FakeParticipant& other : others) other.port = port;
    // Wait for the server, then let the seven others join.
    for (FakeParticipant& other : others) {
        const auto start = Clock::now();
        while (other.slot < 0 && MillisecondsBetween(start, Clock::now()) < 10000) {
            other.Send(BuildHello(kHelloJoin));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            other.Drain();
        }
        other.Send(BuildName(other.slot, "P" + std::to_string(other.slot + 1)));
    }

    for (auto _ : state) {
        session = ClientSession{};
        session.ownName = "Bench";
        const auto joinStart = Clock::now();
        Connect("localhost:" + std::to_string(port));
        double viewBandsMs = -1;
        std::vector<double> networkMs;
        constexpr int kFrames = 6 * 60;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto frameStart = Clock::now();
            for (std::size_t i = 0; i < others.size(); ++i) {
                if ((frame + static_cast<int>(i)) % kStateEvery == 0)
                    others[i].Send(BuildPlayerState(StateOf(others[i].slot, frame)));
                others[i].Drain();
            }
            const auto networkStart = Clock::now();
            if (frameState.onlineActive) OnlinePlayStep();
            PumpOnlineSession();
            networkMs.push_back(MillisecondsBetween(networkStart, Clock::now()));
            if (frameState.onlineActive) FollowOnlineCamera();
            if (viewBandsMs < 0 && frameState.onlineActive && ViewBandsLoaded())
                viewBandsMs = MillisecondsBetween(joinStart, Clock::now());
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
        }
        std::sort(networkMs.begin(), networkMs.end());
        state.counters["net_ms_p50"] = networkMs[networkMs.size() / 2];
        state.counters["net_ms_p99"] = networkMs[networkMs.size() * 99 / 100];
        state.counters["up_KBps"] = session.sentPerSecond / 1024.0;
        state.counters["down_KBps"] = session.receivedPerSecond / 1024.0;
        state.counters["view_bands_ms"] = viewBandsMs;
        state.counters["joined"] = frameState.onlineActive;
        state.counters["end_reason"] = session.endReason;
        Leave();
        frameState.onlineActive = false;
    }
}
BENCHMARK(BM_SessionWithEightPlayersOnTheRealServer)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The client's chat log goes to a scratch folder, not to the build folder.
    serverPath = std::filesystem::absolute("Tarnox_Server");
    const auto scratch = std::filesystem::temp_directory_path() /
                         ("tarnox_online_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);
    map.CMap::InitBlockTable();
    map.CMap::ClearMap();
    CreateInputDevices(0);
    for (int index = 0; index < kPlayers; ++index) new CPlayer(index);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch);
    return 0;
}
