/*
 * Keeps the rows of the server list page by sending UDP requests in rounds and matching the
 * answers to rows by address and port. Everything works on the one serverList: opening it fills
 * the rows and sends a round, and a call each frame takes finished lookups and answers, sends the
 * next round when due, then prunes and sorts. A round's number and send time turn an answer into a
 * ping, and its ports decide which answers are heard. Rows are referred to by index between
 * indexing and sorting, so the order of steps within a frame matters.
 */
#include "client/lobby/server_list.h"

#include <algorithm>
#include <tuple>

#include "client/online/server_address.h"
#include "client/online/session.h"
#include "kit/core/clock.h"

ServerList serverList;

namespace {
// The limited broadcast address, asked along with the broadcast address of each interface.
const IPDATA kEveryone{255, 255, 255, 255};

// Neither a favourite nor a recent server: only found on the network.
bool FoundOnly(const ServerRow& row) {
    // The found flag is not enough here: a found server that is later made a favourite keeps it,
    // and must then be spared.
    return !row.favourite && !row.recent;
}

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Where a favourite or a recent server is: at once for a literal address, else after a lookup
// on a helper thread.
void Locate(ServerRow& row) {
    const ServerAddress parts = SplitServerAddress(row.address);
    row.port = parts.port;
    if (LiteralHost(parts.host, &row.ip)) {
        row.located = true;
        return;
    }
    // Until FinishLookups takes the result, located stays false and the row is neither asked nor
    // indexed.
    row.lookup.emplace(session.resolveHost, parts.host);
}

void FinishLookups() {
    for (ServerRow& row : serverList.rows) {
        if (!row.lookup || !row.lookup->Done()) continue;
        // A failed lookup is dropped as well and not started again for this row, which then ends
        // up silent.
        row.located = row.lookup->Resolved();
        if (row.located) row.ip = row.lookup->Address();
        row.lookup.reset();
    }
}

void Send(IPDATA address, int port, const Datagram& datagram) {
    NetWorkSendUDP(serverList.socket, address, port, datagram.data(),
                   static_cast<int>(datagram.size()));
}

// The information request every server answers, and the details request ours answer.
void Ask(IPDATA address, int port) {
    // Built on the first call and reused, as the requests are the same for each target.
    static const Datagram information = BuildHello(kHelloInformation);
    static const Datagram details = BuildDetailsRequest();
    Send(address, port, information);
    Send(address, port, details);
}

std::vector<int> ScannedPorts() {
    std::vector<int> ports;
    // With a base port of 5000 these are 5000 to 5009. A favourite on 5020 adds that port, so
    // other servers on the network using it are found too.
    for (int i = 0; i < kScannedPorts; ++i) ports.push_back(serverList.basePort + i);
    for (const ServerRow& row : serverList.rows) {
        if (row.favourite && row.port > 0 && !std::count(ports.begin(), ports.end(), row.port))
            ports.push_back(row.port);
    }
    return ports;
}

// Every broadcast address and this computer itself (a server on it hears no broadcast when the
// computer has no network), on each scanned port; then each located row not reached that way.
// The ports asked are kept: an answer from any other port is not heard.
void SendRound() {
    // Number and time change before anything is sent, so that the answers are measured against
    // this round.
    serverList.round += 1;
    serverList.roundSentAt = GetNowCount();
    const std::vector<int> ports = ScannedPorts();
    std::vector<IPDATA> targets = {kEveryone};
    targets.insert(targets.end(), serverList.broadcastAddresses.begin(),
                   serverList.broadcastAddresses.end());
    targets.push_back(kLoopback);
    for (IPDATA target : targets)
        for (int port : ports) Ask(target, port);
    std::vector<int>& asked = serverList.askedPorts;
    asked = ports;
    for (const ServerRow& row : serverList.rows) {
        // This computer was already asked on the scanned ports above; asking again would only
        // double its answers.
        const bool reached =
            row.ip == kLoopback && std::count(ports.begin(), ports.end(), row.port);
        if (!row.located || reached) continue;
        Ask(row.ip, row.port);
        asked.push_back(row.port);
    }
    // ReceiveAnswers looks ports up with a binary search, which needs them sorted; unique removes
    // only neighbours, so it too must follow the sort.
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
}

// An answer from any of this computer's addresses comes from this computer: one row, not one
// per interface.
IPDATA Normalised(IPDATA from) {
    const auto& local = serverList.localAddresses;
    return std::find(local.begin(), local.end(), from) != local.end() ? kLoopback : from;
}

void TakeInformation(ServerRow& row, const ServerInfoMsg& info, Millis now) {
    row.info = info;
    row.lastAnswerAt = now;
    // The first answer of a round gives the ping; repeats (one per broadcast address) do not.
    if (row.answeredRound == serverList.round) return;
    row.answeredRound = serverList.round;
    // For a round sent at 1000, answers at 1040 and 1055 leave the ping at 40. The limit is
    // applied before the value is narrowed to int.
    row.pingMs = static_cast<int>(std::min<Millis>(now - serverList.roundSentAt, kLongestPingMs));
}

// The map holds positions in rows, which sorting and erasing make stale. Several rows may share
// one endpoint, such as a host name and the literal address it resolves to, hence a multimap.
void IndexRows() {
    serverList.rowsAt.clear();
    for (std::size_t i = 0; i < serverList.rows.size(); ++i) {
        const ServerRow& row = serverList.rows[i];
        if (row.located) serverList.rowsAt.emplace(EndpointKey(row.ip, row.port), i);
    }
}

// A row for a server that answered the broadcast, kept at the end of the frame if it is among
// the best.
void AddFoundRow(IPDATA from, int port, const ServerInfoMsg& info, Millis now) {
    ServerRow row;
    row.address = FoundServerAddress(from, port);
    row.found = row.located = true;
    row.ip = from;
    row.port = port;
    row.since = serverList.roundSentAt;
    TakeInformation(row, info, now);
    serverList.rows.push_back(std::move(row));
    // Indexed at once, so that a second answer in the same frame updates this row instead of
    // adding another.
    serverList.rowsAt.emplace(EndpointKey(from, port), serverList.rows.size() - 1);
}

void TakeAnswer(IPDATA from, int port, ByteSpan datagram, Millis now) {
    const auto kind = MessageKindOf(datagram);
    const auto [first, last] = serverList.rowsAt.equal_range(EndpointKey(from, port));
    if (kind == KindServerInfo) {
        const auto info = ParseServerInfo(datagram);
        if (!info) return;
        // Only information makes a new row. The return matters: adding to the map may rehash it,
        // after which first and last are no longer valid.
        if (first == last) {
            AddFoundRow(from, port, *info, now);
            return;
        }
        for (auto at = first; at != last; ++at)
            TakeInformation(serverList.rows[at->second], *info, now);
    } else if (kind == KindDetails) {
        const auto details = ParseDetails(datagram);
        if (!details) return;
        // Details from a server without a row are dropped; once its information has made one, the
        // details of a later answer fill it.
        for (auto at = first; at != last; ++at) serverList.rows[at->second].details = *details;
    }
}

void ReceiveAnswers(Millis now) {
    // Comes after FinishLookups in the frame, so a host located just now already has its answers
    // matched.
    IndexRows();
    std::uint8_t buffer[kMaxDatagramBytes];
    DrainUDP(serverList.socket, buffer, kMaxAnswersPerFrame, [now](const ReceivedDatagram& d) {
        // The port is checked before the datagram is parsed, so that stray traffic costs little
        // and makes no rows.
        if (std::binary_search(serverList.askedPorts.begin(), serverList.askedPorts.end(), d.port))
            TakeAnswer(Normalised(d.from), d.port, d.bytes, now);
    });
}

void ForgetSilentFoundServers(Millis now) {
    std::erase_if(serverList.rows, [now](const ServerRow& row) {
        // A found row was made by an answer, so lastAnswerAt is set. At a round every 3 seconds,
        // about three go unanswered before the 10 seconds are over.
        return row.found && !row.favourite && !row.recent &&
               now - row.lastAnswerAt > kFoundServerForgetMs;
    });
}

int RankOf(const ServerRow& row, Millis now) {
    // The numeric order of ServerRowState is the order of display; renumbering it would reorder
    // the list.
    return static_cast<int>(RowState(row, now));
}

// After sorting: the last of the found rows go while there are more rows than kept.
void KeepTheBestRows() {
    std::vector<ServerRow>& rows = serverList.rows;
    // The comparison comes first because the sizes are unsigned and the difference would wrap
    // below zero.
    std::size_t excess = rows.size() > kMaxServerRows ? rows.size() - kMaxServerRows : 0;
    for (auto at = rows.end(); excess > 0 && at != rows.begin();) {
        --at;
        if (!FoundOnly(*at)) continue;
        // erase returns the row after the gap, and the next step back lands on the one before it.
        // With 260 rows the last four found ones go; when too few are found ones, the list stays
        // longer than the limit.
        at = rows.erase(at);
        excess -= 1;
    }
}
}  // namespace

void OpenServerList(const std::vector<std::string>& favourites,
                    const std::vector<std::string>& recent) {
    // Reopening thus releases the old socket and starts without rows from the last time.
    CloseServerList();
    serverList.socket = MakeUDPSocket(-1);
    if (serverList.socket >= 0) EnableUDPBroadcast(serverList.socket);
    NetworkInterfaces interfaces = GetNetworkInterfaces();
    serverList.localAddresses = interfaces.local;
    serverList.broadcastAddresses = interfaces.broadcast;
    serverList.open = true;
    // Before the round, so that the favourites' ports are scanned and rows with a literal address
    // are asked in it.
    SetServerListSources(favourites, recent);
    SendRound();
    // Waiting is counted from the moment the requests went out, not from when each row was made.
    for (ServerRow& row : serverList.rows) row.since = serverList.roundSentAt;
}

void SetServerListSources(const std::vector<std::string>& favourites,
                          const std::vector<std::string>& recent) {
    for (const auto* list : {&favourites, &recent}) {
        for (const std::string& address : *list) {
            // An existing row is kept with its ping, details and running lookup. Rows added in
            // this loop count too, so an address in both lists gets one row.
            const bool known =
                std::any_of(serverList.rows.begin(), serverList.rows.end(),
                            [&](const ServerRow& r) { return r.address == address; });
            if (known) continue;
            ServerRow row;
            row.address = address;
            row.since = GetNowCount();
            Locate(row);
            serverList.rows.push_back(std::move(row));
        }
    }
    // Both flags are worked out afresh from the lists, so an address taken off a list loses its
    // mark here.
    for (ServerRow& row : serverList.rows) {
        row.favourite = Contains(favourites, row.address);
        row.recent = Contains(recent, row.address);
    }
    std::erase_if(serverList.rows,
                  [](const ServerRow& row) { return !row.favourite && !row.recent && !row.found; });
}

void UpdateServerList() {
    if (!serverList.open) return;
    const Millis now = GetNowCount();
    FinishLookups();
    // Answers are read before a new round goes out, or those already waiting would be measured
    // against the new send time. Sorting comes before KeepTheBestRows, which drops from the end.
    ReceiveAnswers(now);
    if (now - serverList.roundSentAt >= kServerListRefreshMs) SendRound();
    ForgetSilentFoundServers(now);
    SortServerRows(serverList.rows, now);
    KeepTheBestRows();
}

void RefreshServerList() {
    if (!serverList.open || GetNowCount() - serverList.roundSentAt < kServerListMinRoundMs) return;
    // This also restarts the 3 seconds to the next automatic round.
    SendRound();
}

void CloseServerList() {
    // A negative handle means no socket, so closing an already closed list does nothing to it.
    if (serverList.socket >= 0) DeleteUDPSocket(serverList.socket);
    serverList.socket = -1;
    serverList.open = false;
    serverList.rows.clear();
    serverList.askedPorts.clear();
    serverList.rowsAt.clear();
}

ServerRowState RowState(const ServerRow& row, Millis now) {
    // One interval plus the wait: a server that last answered at 50 stays answering until 4050,
    // which bridges the gap to its answer to the next round.
    if (row.lastAnswerAt >= 0 &&
        now - row.lastAnswerAt <= kServerListRefreshMs + kServerAnswerWaitMs)
        return RowAnswering;
    // Only a row that has never answered waits; one that has answered before goes straight to
    // silent.
    if (row.lastAnswerAt < 0 && now - row.since < kServerAnswerWaitMs) return RowWaiting;
    return RowSilent;
}

void SortServerRows(std::vector<ServerRow>& rows, Millis now) {
    // The address by reference: sorting copies no strings.
    const auto key = [now](const ServerRow& row) {
        const bool answering = RowState(row, now) == RowAnswering;
        // Compared from left to right; the player count is negated so that more players come
        // first. At equal pings of 20, a server with 3 players precedes one with 1. Rows not
        // answering get zeros, so old pings do not affect their order.
        return std::tuple<int, int, int, const std::string&>(
            RankOf(row, now), answering ? row.pingMs : 0, answering ? -row.info.activeCount : 0,
            row.address);
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const ServerRow& a, const ServerRow& b) { return key(a) < key(b); });
}

std::string RowTitle(const ServerRow& row) {
    return row.details.name.empty() ? row.address : row.details.name;
}
