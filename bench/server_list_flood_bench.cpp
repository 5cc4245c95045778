// The server list page under a flood of forged information answers: while a thread sends 20,000
// answers a second from 10,000 loopback sources to the list's socket, the page's frame work (the
// list's update and its drawing) is timed frame by frame at 60 frames a second, and its median,
// 99th percentile and longest frame are reported in milliseconds, with the 99th percentile of
// the processor time the frames took (what a busy machine's other programs took is not in it).
// The argument chooses the sources: 0, any port of this computer; 1, the ports the list asks (the
// base port and the nine after it) on a thousand loopback addresses, each of which looks like a
// server found on the network; 2, none, the page alone, for the ratio on a busy machine.
// Run from the build folder (it reads run/res for the drawing).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/headless_game.h"
#include "client/lobby/server_list.h"
#include "client/lobby/server_list_draw.h"
#include "net/messages.h"
#include "tests/e2e/loopback.h"

namespace {

using server_e2e::BoundLoopbackSocket;
using server_e2e::kLoopbackHost;
using server_e2e::LoopbackAddress;
using Clock = std::chrono::steady_clock;

constexpr int kSources = 10000;
constexpr int kAnswersPerSecond = 20000;
constexpr int kMeasureSeconds = 10;
constexpr auto kFramePeriod = std::chrono::microseconds(1000000 / 60);
constexpr int kFlooderNice = 19;
enum Sources { kAnyPorts = 0, kAskedPorts = 1, kNoFlood = 2 };

int PortOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// The sources: any ports of 127.0.0.1, or the asked ports of 127.0.1.1 and the addresses after it.
std::vector<int> OpenSources(Sources kind, int basePort) {
    const bool askedPorts = kind == kAskedPorts;
    std::vector<int> sources;
    for (int i = 0; kind != kNoFlood && i < kSources; ++i) {
        const std::uint32_t host =
            askedPorts ? kLoopbackHost + 0x100 + static_cast<std::uint32_t>(i / kScannedPorts)
                       : kLoopbackHost;
        const int fd = BoundLoopbackSocket(host, askedPorts ? basePort + i % kScannedPorts : 0);
        if (fd >= 0) sources.push_back(fd);
    }
    return sources;
}

// Sends answers round the sources at the rate until stopped; returns how many went out. The
// flood stands for other hosts: on a machine of two processors it yields to the page's thread
// (the answers-a-second counter shows the rate was kept).
long long Flood(const std::vector<int>& sources, int listPort, const std::atomic<bool>& stop) {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kFlooderNice);
    const sockaddr_in list = LoopbackAddress(kLoopbackHost, listPort);
    const auto start = Clock::now();
    long long sent = 0;
    while (!stop && !sources.empty()) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const long long due = static_cast<long long>(seconds * kAnswersPerSecond);
        for (; sent < due && !stop; ++sent) {
            const Datagram answer = BuildServerInfo(
                {ProtocolVersion, 8, static_cast<int>(sent % 500), 1, static_cast<int>(sent % 9)});
            sendto(sources[static_cast<std::size_t>(sent) % sources.size()], answer.data(),
                   answer.size(), 0, reinterpret_cast<const sockaddr*>(&list), sizeof list);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return sent;
}

// The processor time this thread has had, in milliseconds: the frame's own work, without the
// time other programs of a busy machine took from it.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> sorted, double fraction) {
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

void BM_ServerListPageUnderAFlood(benchmark::State& state) {
    const auto kind = static_cast<Sources>(state.range(0));
    for (auto _ : state) {
        // The base port the list asks, on 127.0.0.1 alone, so that other loopback addresses may
        // use it too; the list's own port is learnt from its first request.
        const int listener = BoundLoopbackSocket(kLoopbackHost, 0);
        serverList.basePort = PortOf(listener);
        OpenServerList({}, {});
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        std::uint8_t request[kMaxDatagramBytes];
        if (recvfrom(listener, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from),
                     &fromLength) < 0) {
            state.SkipWithError("the list asked nothing");
            return;
        }
        const std::vector<int> sources = OpenSources(kind, serverList.basePort);
        if (kind != kNoFlood && sources.size() < kSources / 2) {
            state.SkipWithError("too few sources could be opened");
            return;
        }
        std::atomic<bool> stop = false;
        long long sent = 0;
        std::thread flooder([&] { sent = Flood(sources, ntohs(from.sin_port), stop); });

        std::vector<double> frameMs, frameThreadMs;
        const auto start = Clock::now();
        auto nextFrame = start;
        while (Clock::now() - start < std::chrono::seconds(kMeasureSeconds)) {
            const auto before = Clock::now();
            const double threadBefore = ThreadMs();
            UpdateServerList();
            DrawServerListPage();
            frameThreadMs.push_back(ThreadMs() - threadBefore);
            const auto after = Clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(after - before).count());
            nextFrame = std::max(nextFrame + kFramePeriod, after);
            std::this_thread::sleep_until(nextFrame);
        }
        stop = true;
        flooder.join();
        state.counters["p50_ms"] = Percentile(frameMs, 0.5);
        state.counters["p99_ms"] = Percentile(frameMs, 0.99);
        state.counters["max_ms"] = Percentile(frameMs, 1.0);
        state.counters["p99_thread_ms"] = Percentile(frameThreadMs, 0.99);
        state.counters["frames"] = static_cast<double>(frameMs.size());
        state.counters["rows"] = static_cast<double>(serverList.rows.size());
        state.counters["answers_per_s"] = static_cast<double>(sent) / kMeasureSeconds;
        CloseServerList();
        for (int fd : sources) close(fd);
        close(listener);
    }
}
BENCHMARK(BM_ServerListPageUnderAFlood)
    ->Arg(kAnyPorts)
    ->Arg(kAskedPorts)
    ->Arg(kNoFlood)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!bench::StartHeadlessGame()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    KitEnd();
    return 0;
}
