/*
 * Builds a fixed list of example datagrams by calling the real message builders, and offers it
 * whole, by name or by sending side. The list is made once, on first use, and the lookups copy
 * datagrams out of it. Since the inputs are constants, a change in the bytes points to a change in
 * a builder or in a value here.
 */
#include "net/message_samples.h"

#include <algorithm>

#include "net/messages.h"

namespace {

// Every field apart from its neighbours, negative ones too, so that a field written at the
// wrong offset, width or byte order shows in the golden bytes.
PlayerStateMsg SampleState() {
    PlayerStateMsg state;
    state.slot = 3;
    state.presence = kPresenceInPlay;
    state.reserved = 0x77;
    state.x128 = 416 * 128;
    state.y128 = -48 * 128;
    state.vx2048 = -2048;
    // Four different bytes, so a swapped byte order or a shifted field cannot produce the same
    // result.
    state.vy2048 = 0x01020304;
    state.deepestRow = 1999;
    state.health16 = -5;
    state.frenzyFrames = 900;
    state.bombs = 2;
    state.actions = kActionBitLeft | kActionBitDig;
    state.facing = 3;
    return state;
}

// Each row gives a unique name, the message, the side that sends it and the built bytes. The
// message must match the builder used, because SamplesSentBy looks up its relay rule by it. The
// sender matters as well: JoinReply and Name share kind 2 and differ only by direction.
std::vector<MessageSample> MakeSamples() {
    using enum Message;
    constexpr Sender kClient = Sender::Client;
    constexpr Sender kServer = Sender::Server;
    // The plain blast, with its last list empty, serves both the client's request and the
    // "BombBlast nothing" result; the copy adds 2 and 4 for the result that carries a list.
    const BombBlastMsg blast{1, 12, 300, 6, 400, {}};
    BombBlastMsg blastResult = blast;
    blastResult.broken = {2, 4};
    // Messages whose layout or content varies have several rows, such as an empty and a filled
    // Name, or a Details with and without text. New variants belong in rows of their own, since
    // changing an existing row alters the bytes that tests pin.
    return {
        {"Hello join", Hello, kClient, BuildHello(kHelloJoin)},
        {"Hello info", Hello, kClient, BuildHello(kHelloInformation, 1109)},
        {"ServerInfo", ServerInfo, kServer, BuildServerInfo({1110, 8, -1, 3, 2})},
        {"JoinReply slot", JoinReply, kServer, BuildJoinReply(2, 1234, 1)},
        {"JoinReply full", JoinReply, kServer, BuildJoinReply(kRefusedFull, -1, 0)},
        {"JoinReply version", JoinReply, kServer, BuildVersionRefusal()},
        {"Name", Name, kClient, BuildName(1, "Ann")},
        {"Name empty", Name, kClient, BuildName(7, "")},
        {"Joined", Joined, kServer, BuildJoined(0, "Ann")},
        {"Joined relay of no name", Joined, kServer, BuildJoinedRelay({4, false, "Ann"})},
        {"PlayerState", PlayerState, kClient, BuildPlayerState(SampleState())},
        {"PlayerState absent", PlayerState, kClient, BuildAbsentPlayerState(6)},
        {"PlayerProfile", PlayerProfile, kClient,
         BuildPlayerProfile({5, 4, 7, 300, -2, true, "Bob"})},
        {"Status", Status, kServer, BuildStatus(kGameCodeResetting, 2)},
        {"StatusAck", StatusAck, kClient, BuildStatusAck()},
        {"Ping", Ping, kServer, BuildPing(4, 300)},
        {"BandRequest", BandRequest, kClient, BuildBandRequest(255)},
        {"MapBand", MapBand, kServer, BuildMapBand({0, 40, 3, 2, {1, 2, 3, 4, 5, 6}})},
        {"DigBreak", DigBreak, kClient, BuildDigBreak(2, 24, -1)},
        {"DigBreak broken", DigBreak, kServer, BuildDigBroken(2, 1, 513, 19)},
        {"DigHit", DigHit, kClient, BuildDigHit(7, 3, 4)},
        {"DigHit relay", DigHit, kServer, BuildDigHitRelay({7, 3, 4, -1})},
        {"BombBlast", BombBlast, kClient, BuildBombBlast(blast)},
        {"BombBlast result", BombBlast, kServer, BuildBlastResult(blastResult)},
        {"BombBlast nothing", BombBlast, kServer, BuildBlastResult(blast)},
        {"Died", Died, kClient, BuildDied(5)},
        {"Revived", Revived, kClient, BuildRevived(5)},
        {"Chat", Chat, kClient, BuildChat("hi!")},
        {"Chat command", Chat, kClient, BuildChat("/diff 2")},
        {"Chat relayed command", Chat, kClient, BuildChat("!kick 1")},
        {"Chat relay", Chat, kServer, *BuildChatRelay(BuildChat("hi"), "Al")},
        {"ServerSay", ServerSay, kServer, BuildServerSay("ok")},
        {"VoteOpen", VoteOpen, kServer, BuildVoteOpen({2, kVoteKick, 6, 3})},
        {"VoteTally", VoteTally, kServer, BuildVoteTally({3, 2, 1})},
        {"VoteResult passed", VoteResult, kServer, BuildVoteResult({2, kVoteDifficulty, 3, true})},
        {"VoteResult rejected", VoteResult, kServer, BuildVoteResult({0, kVoteRestart, 0, false})},
        {"Vote yes", Vote, kClient, BuildVote(true)},
        {"Vote no", Vote, kClient, BuildVote(false)},
        {"Vote echo", Vote, kServer, BuildVoteEcho(5)},
        {"DifficultyChange", DifficultyChange, kServer, BuildDifficultyChange(3)},
        {"DetailsRequest", DetailsRequest, kClient, BuildDetailsRequest()},
        {"Details", Details, kServer, BuildDetails({"Mine", "é"})},
        {"Details empty", Details, kServer, BuildDetails({})},
        {"Disconnect", Disconnect, kClient, BuildDisconnect()},
        {"Disconnect from the server", Disconnect, kServer, BuildDisconnect()},
    };
}
}  // namespace

const std::vector<MessageSample>& MessageSamples() {
    // Initialised on the first call, even if several threads arrive together, and kept until the
    // program ends, so the returned reference stays valid.
    static const std::vector<MessageSample> samples = MakeSamples();
    return samples;
}

Datagram SampleBytes(std::string_view what) {
    const auto& samples = MessageSamples();
    // The comparison is by content, since what is a string_view. A misspelt name does not fail
    // here: it comes back as an empty datagram, which the caller has to notice.
    auto found = std::find_if(samples.begin(), samples.end(),
                              [what](const MessageSample& s) { return what == s.what; });
    return found == samples.end() ? Datagram{} : found->bytes;
}

std::vector<Datagram> SamplesSentBy(Sender from) {
    std::vector<Datagram> sent;
    for (const MessageSample& sample : MessageSamples()) {
        // A forwarded message leaves the server with the client's bytes unchanged, so its client
        // sample counts for the server too. Died is listed once, from the client, and appears for
        // both sides. Name is rebuilt by the server, so its client samples stay out of the
        // server's set, which has the Joined rows instead.
        const bool forwarded = from == Sender::Server && sample.from == Sender::Client &&
                               EntryOf(sample.message).relay == Relay::Forward;
        if (sample.from == from || forwarded) sent.push_back(sample.bytes);
    }
    return sent;
}
