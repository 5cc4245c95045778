#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/online/host_lookup.h"
#include "kit/core/clock.h"
#include "kit/core/udp.h"
#include "net/messages.h"
// The servers the online menu's list page offers: those found on the local network by a
// broadcast information request, the favourites and the servers joined lately. While the page is
// open every request goes out at once, every few seconds, and the answers fill the rows as they
// arrive; nothing ever waits. Closed, the list sends nothing.

// A round of requests goes out this often while the page is shown, and never more often than the
// second apart a refresh key may ask for: each server answers at most a few a second per address.
constexpr int kServerListRefreshMs = 3000;
constexpr int kServerListMinRoundMs = 1000;
// A row is waited for this long before it shows as not answering.
constexpr int kServerAnswerWaitMs = 1000;
// A ping is shown in whole milliseconds up to this (an answer that late is from a past round).
constexpr Millis kLongestPingMs = 99999;
// A server found on the network that has not answered for this long leaves the list.
constexpr int kFoundServerForgetMs = 10000;
// The broadcast goes to the base port (the default port, unless a test chooses another) and the
// ports after it.
constexpr int kScannedPorts = 10;
// Rows kept at most: the servers asked for (favourites and recent ones) always, and the best of
// those found on the network in the rest. Any address on the asked ports can answer the
// broadcast, forged ones by the thousand too.
constexpr int kMaxServerRows = 256;
// Answers read in one frame (two come from each server for each address asked): a round's take
// a frame or a few, and a flood cannot hold the frame; the rest wait for the next frame.
constexpr int kMaxAnswersPerFrame = 128;

enum ServerRowState { RowAnswering = 0, RowWaiting = 1, RowSilent = 2 };

struct ServerRow {
    std::string address;  // as it is joined: "host", "host:port", or "A.B.C.D:port" when found
    bool favourite = false;
    bool recent = false;
    bool found = false;  // answered the broadcast without being a favourite or a recent one
    bool located = false;
    IPDATA ip{};
    int port = 0;
    std::optional<HostLookup> lookup;  // while its host name is looked up
    Millis since = 0;                  // kit milliseconds the row began to be waited for
    Millis lastAnswerAt = -1;          // kit milliseconds of its last information answer
    int answeredRound = -1;
    int pingMs = -1;
    ServerInfoMsg info;
    DetailsMsg details;  // empty when the server has none or does not know the request
};

struct ServerList {
    bool open = false;
    int socket = -1;
    int basePort = DefaultPort;
    int round = 0;
    Millis roundSentAt = 0;
    std::vector<IPDATA> localAddresses;
    std::vector<IPDATA> broadcastAddresses;
    std::vector<ServerRow> rows;  // in the order shown
    // The ports the last round asked: an answer from any other is not one.
    std::vector<int> askedPorts;
    // The located rows by address and port (as one number), made again before each frame's
    // answers are read, so that an answer finds its rows without a search.
    std::unordered_multimap<std::uint64_t, std::size_t> rowsAt;
};

extern ServerList serverList;

// Opens the socket, makes the rows of the favourites and recent servers, and sends the first
// round at once.
void OpenServerList(const std::vector<std::string>& favourites,
                    const std::vector<std::string>& recent);
// After the player changed the favourites or the recent servers: rows for new ones, rows that
// belong to neither and were not found on the network gone.
void SetServerListSources(const std::vector<std::string>& favourites,
                          const std::vector<std::string>& recent);
// Once a frame while the page is shown: finished lookups, the answers that arrived (at most
// kMaxAnswersPerFrame, and only from the ports asked), the next round when due, found servers
// silent too long forgotten, the rows sorted and the worst found ones beyond kMaxServerRows
// dropped.
void UpdateServerList();
// A round now, unless one went out within the last second.
void RefreshServerList();
void CloseServerList();

ServerRowState RowState(const ServerRow& row, Millis now);
// Answering rows first, the lowest ping first and then the most players; then the rows still
// waited for; the silent ones last. Rows of equal rank keep the order of their addresses.
void SortServerRows(std::vector<ServerRow>& rows, Millis now);
// The row's title: the server's name, else its address.
std::string RowTitle(const ServerRow& row);
