#pragma once
// A UDP relay on loopback between clients and a server that drops a seeded share of the
// datagrams each way, as a lossy network would, and may hold each one back for a one-way delay
// plus a seeded jitter (so datagrams overtake each other, as on a real route). Each client gets
// a socket of its own towards the server, so the server tells them apart as it would real hosts.
// It also notes every cell the clients report broken, for tests that compare maps afterwards,
// and where the clients say their players are.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "net/messages.h"

namespace server_e2e {

class LossyRelay {
  public:
    // Each datagram waits delayMs plus up to jitterMs (uniform) before it goes on.
    LossyRelay(int serverPort, double loss, unsigned seed, int delayMs = 0, int jitterMs = 0)
        : serverPort_(serverPort),
          loss_(loss),
          delayMs_(delayMs),
          jitterMs_(jitterMs),
          toServer_(seed),
          toClients_(seed + 1) {
        listen_ = LoopbackSocket();
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LossyRelay() {
        stop_ = true;
        thread_.join();
        close(listen_);
        for (const Peer& peer : peers_) close(peer.upstream);
    }

    int Port() const { return port_; }
    // From now on nothing gets through either way.
    void Cut() { cut_ = true; }
    int Dropped() const { return dropped_; }
    int Forwarded() const { return forwarded_; }
    // Datagrams of this kind the clients sent, lost or not.
    int FromClients(int kind) const { return kindsFromClients_[kind & 0xff]; }
    // Every (column, row) a client reported broken, whether or not it got through.
    std::set<std::pair<int, int>> BrokenCells() {
        std::lock_guard<std::mutex> lock(cellsMutex_);
        return brokenCells_;
    }
    // Where a client's player was, by its state messages (in play only), in the order sent.
    struct Position {
        double x = 0, y = 0;
    };
    std::vector<Position> PositionsOf(int slot) {
        std::lock_guard<std::mutex> lock(cellsMutex_);
        std::vector<Position> found;
        for (const auto& [from, position] : positions_)
            if (from == slot) found.push_back(position);
        return found;
    }
    // Bytes passed on to the clients, each datagram counted with its UDP and IP headers.
    long long BytesToClients() const { return bytesToClients_; }
    // The same for the datagrams of one kind.
    long long BytesToClients(int kind) const { return bytesToClientsOf_[kind & 0xff]; }
    // Datagrams that left the relay in another order than they came in.
    int Overtaken() const { return overtaken_; }

  private:
    struct Peer {
        sockaddr_in client;
        int upstream;
    };
    using Clock = std::chrono::steady_clock;
    // A datagram held back until due: towards the server on peer's upstream socket, or to the
    // peer's client.
    struct Held {
        Clock::time_point due;
        long long order = 0;
        std::size_t peer = 0;
        bool toServer = false;
        std::vector<std::uint8_t> bytes;
    };

    static int LoopbackSocket() {
        int handle = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return handle;
    }

    bool Drop(std::mt19937& chance) {
        if (cut_) return true;
        bool drop = std::uniform_real_distribution<double>(0, 1)(chance) < loss_;
        (drop ? dropped_ : forwarded_) += 1;
        return drop;
    }

    Peer& PeerOf(const sockaddr_in& client) {
        for (Peer& peer : peers_)
            if (peer.client.sin_port == client.sin_port &&
                peer.client.sin_addr.s_addr == client.sin_addr.s_addr)
                return peer;
        int upstream = LoopbackSocket();
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(static_cast<std::uint16_t>(serverPort_));
        connect(upstream, reinterpret_cast<sockaddr*>(&server), sizeof server);
        peers_.push_back({client, upstream});
        return peers_.back();
    }

    void NotePosition(const std::uint8_t* data, ssize_t length) {
        auto state = ParsePlayerState(ByteSpan(data, static_cast<std::size_t>(length)));
        if (!state || state->presence != kPresenceInPlay) return;
        std::lock_guard<std::mutex> lock(cellsMutex_);
        positions_.push_back({state->slot, {state->x128 / 128.0, state->y128 / 128.0}});
    }

    // Sends a datagram on at once, or holds it back when the relay delays.
    void Forward(std::size_t index, bool toServer, const std::uint8_t* data, ssize_t length,
                 std::mt19937& chance) {
        const Peer& peer = peers_[index];
        if (!toServer) {
            bytesToClients_ += length + kHeaderBytes;
            bytesToClientsOf_[data[0]] += length + kHeaderBytes;
        }
        if (delayMs_ <= 0 && jitterMs_ <= 0) {
            if (toServer)
                send(peer.upstream, data, length, 0);
            else
                sendto(listen_, data, length, 0, reinterpret_cast<const sockaddr*>(&peer.client),
                       sizeof peer.client);
            return;
        }
        int wait = delayMs_;
        if (jitterMs_ > 0) wait += std::uniform_int_distribution<int>(0, jitterMs_)(chance);
        held_.push_back({Clock::now() + std::chrono::milliseconds(wait), arrivals_++, index,
                         toServer, std::vector<std::uint8_t>(data, data + length)});
    }

    // Sends every held datagram that is due, earliest first.
    void SendDue() {
        std::sort(held_.begin(), held_.end(),
                  [](const Held& a, const Held& b) { return a.due < b.due; });
        const auto now = Clock::now();
        std::size_t sent = 0;
        for (; sent < held_.size() && held_[sent].due <= now; ++sent) {
            const Held& datagram = held_[sent];
            if (datagram.order < lastSent_[datagram.toServer]) overtaken_ += 1;
            lastSent_[datagram.toServer] = std::max(lastSent_[datagram.toServer], datagram.order);
            const Peer& peer = peers_[datagram.peer];
            if (datagram.toServer)
                send(peer.upstream, datagram.bytes.data(), datagram.bytes.size(), 0);
            else
                sendto(listen_, datagram.bytes.data(), datagram.bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&peer.client), sizeof peer.client);
        }
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(sent));
    }

    void NoteBreak(const std::uint8_t* data, ssize_t length) {
        auto dig = ParseDigBreakReport(ByteSpan(data, static_cast<std::size_t>(length)));
        if (!dig) return;
        std::lock_guard<std::mutex> lock(cellsMutex_);
        brokenCells_.insert({dig->column, dig->row});
    }

    void Run() {
        std::uint8_t buffer[kMaxDatagramBytes];
        while (!stop_) {
            std::vector<pollfd> waiting{{listen_, POLLIN, 0}};
            for (const Peer& peer : peers_) waiting.push_back({peer.upstream, POLLIN, 0});
            const int ready = poll(waiting.data(), waiting.size(), held_.empty() ? 10 : 1);
            SendDue();
            if (ready <= 0) continue;
            if (waiting[0].revents & POLLIN) {
                sockaddr_in from{};
                socklen_t size = sizeof from;
                ssize_t length = recvfrom(listen_, buffer, sizeof buffer, 0,
                                          reinterpret_cast<sockaddr*>(&from), &size);
                if (length > 0) {
                    Peer& peer = PeerOf(from);
                    kindsFromClients_[buffer[0]] += 1;
                    if (buffer[0] == KindDigBreak) NoteBreak(buffer, length);
                    if (buffer[0] == KindPlayerState) NotePosition(buffer, length);
                    const auto index = static_cast<std::size_t>(&peer - peers_.data());
                    if (!Drop(toServer_)) Forward(index, true, buffer, length, toServer_);
                }
            }
            for (std::size_t i = 1; i < waiting.size(); ++i) {
                if (!(waiting[i].revents & POLLIN)) continue;
                const Peer& peer = peers_[i - 1];
                ssize_t length = recv(peer.upstream, buffer, sizeof buffer, 0);
                if (length > 0 && !Drop(toClients_))
                    Forward(i - 1, false, buffer, length, toClients_);
            }
        }
    }

    int serverPort_;
    double loss_;
    int delayMs_ = 0, jitterMs_ = 0;
    std::mt19937 toServer_, toClients_;
    int listen_ = -1;
    int port_ = 0;
    std::vector<Peer> peers_;
    std::atomic<bool> stop_{false}, cut_{false};
    std::atomic<int> dropped_{0}, forwarded_{0};
    std::array<std::atomic<int>, 256> kindsFromClients_{};
    std::mutex cellsMutex_;
    std::set<std::pair<int, int>> brokenCells_;
    std::vector<std::pair<int, Position>> positions_;
    std::vector<Held> held_;
    long long arrivals_ = 0;
    long long lastSent_[2] = {-1, -1};
    std::atomic<int> overtaken_{0};
    static constexpr int kHeaderBytes = 28;
    std::atomic<long long> bytesToClients_{0};
    std::array<std::atomic<long long>, 256> bytesToClientsOf_{};
    std::thread thread_;
};

}  // namespace server_e2e
