#pragma once
// A UDP relay on loopback between clients and a server that drops a seeded share of the
// datagrams each way, as a lossy network would. Each client gets a socket of its own towards the
// server, so the server tells them apart as it would real hosts. It also notes every cell the
// clients report broken, for tests that compare maps afterwards.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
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
    LossyRelay(int serverPort, double loss, unsigned seed)
        : serverPort_(serverPort), loss_(loss), toServer_(seed), toClients_(seed + 1) {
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

  private:
    struct Peer {
        sockaddr_in client;
        int upstream;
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

    void NoteBreak(const std::uint8_t* data, ssize_t length) {
        auto dig = ParseDigBreakReport(ByteSpan(data, static_cast<std::size_t>(length)));
        if (!dig) return;
        std::lock_guard<std::mutex> lock(cellsMutex_);
        brokenCells_.insert({dig->column, dig->row});
    }

    void Run() {
        std::uint8_t buffer[MaxDatagramBytes];
        while (!stop_) {
            std::vector<pollfd> waiting{{listen_, POLLIN, 0}};
            for (const Peer& peer : peers_) waiting.push_back({peer.upstream, POLLIN, 0});
            if (poll(waiting.data(), waiting.size(), 10) <= 0) continue;
            if (waiting[0].revents & POLLIN) {
                sockaddr_in from{};
                socklen_t size = sizeof from;
                ssize_t length = recvfrom(listen_, buffer, sizeof buffer, 0,
                                          reinterpret_cast<sockaddr*>(&from), &size);
                if (length > 0) {
                    Peer& peer = PeerOf(from);
                    kindsFromClients_[buffer[0]] += 1;
                    if (buffer[0] == KindDigBreak) NoteBreak(buffer, length);
                    if (!Drop(toServer_)) send(peer.upstream, buffer, length, 0);
                }
            }
            for (std::size_t i = 1; i < waiting.size(); ++i) {
                if (!(waiting[i].revents & POLLIN)) continue;
                const Peer& peer = peers_[i - 1];
                ssize_t length = recv(peer.upstream, buffer, sizeof buffer, 0);
                if (length > 0 && !Drop(toClients_))
                    sendto(listen_, buffer, length, 0,
                           reinterpret_cast<const sockaddr*>(&peer.client), sizeof peer.client);
            }
        }
    }

    int serverPort_;
    double loss_;
    std::mt19937 toServer_, toClients_;
    int listen_ = -1;
    int port_ = 0;
    std::vector<Peer> peers_;
    std::atomic<bool> stop_{false}, cut_{false};
    std::atomic<int> dropped_{0}, forwarded_{0};
    std::array<std::atomic<int>, 256> kindsFromClients_{};
    std::mutex cellsMutex_;
    std::set<std::pair<int, int>> brokenCells_;
    std::thread thread_;
};

}  // namespace server_e2e
