#pragma once
#include <cstddef>
#include <cstdint>
// The one list of the wire's messages: a message is added by a row here, then its builder and
// parser (net/messages.h), a sample (net/message_samples.cpp) and a handler on the side that
// receives it. The kind enum, the parsers' length and slot checks and the tests' coverage of
// samples and handlers all follow from this list.

// How a side lays a message out: its fixed part, and whether more may follow (strings, cells,
// an optional tail). A parser drops a datagram shorter than the fixed part; bytes past a fixed
// layout are ignored.
struct WireLayout {
    std::size_t bytes = 0;  // 0: this side never sends the message
    bool variable = false;
};
constexpr WireLayout Fixed(std::size_t bytes) {
    return {bytes, false};
}
constexpr WireLayout AtLeast(std::size_t bytes) {
    return {bytes, true};
}
constexpr WireLayout kNotSent{};

// What the server does with a message a participant sent.
enum class Relay : std::uint8_t {
    None,     // answers the sender or acts alone; nothing goes to the others (or not received)
    Forward,  // to the other active participants, as received
    Rebuilt,  // to the other active participants, made again by a builder from what it parsed
    Outcome,  // what the server made of it, built for everyone, the sender too
};

// Columns: name, kind byte, layout from a client, layout from the server, byte 1 is a slot
// (0..7, or the datagram is void), the server's relay. Kinds 2 and 19 mean different messages
// in the two directions; a kind both sides send may have a layout of its own each way.
// clang-format off
#define TARNOX_WIRE_MESSAGES(X)                                                                 \
    X(Hello,            0,   AtLeast(2),   kNotSent,    false, Relay::None)                     \
    X(ServerInfo,       1,   kNotSent,     Fixed(8),    false, Relay::None)                     \
    X(JoinReply,        2,   kNotSent,     AtLeast(4),  false, Relay::None)                     \
    X(Name,             2,   AtLeast(4),   kNotSent,    true,  Relay::Rebuilt)                  \
    X(PlayerState,      16,  AtLeast(3),   AtLeast(3),  true,  Relay::Forward)                  \
    X(PlayerProfile,    18,  AtLeast(10),  AtLeast(10), true,  Relay::Forward)                  \
    X(Status,           19,  kNotSent,     Fixed(3),    false, Relay::None)                     \
    X(StatusAck,        19,  Fixed(1),     kNotSent,    false, Relay::None)                     \
    X(Ping,             20,  kNotSent,     Fixed(4),    true,  Relay::None)                     \
    X(Joined,           21,  kNotSent,     AtLeast(4),  true,  Relay::None)                     \
    X(MapBand,          33,  kNotSent,     AtLeast(7),  false, Relay::None)                     \
    X(BandRequest,      34,  Fixed(2),     kNotSent,    false, Relay::None)                     \
    X(DigBreak,         35,  Fixed(6),     Fixed(7),    true,  Relay::Outcome)                  \
    X(BombBlast,        36,  Fixed(9),     AtLeast(10), true,  Relay::Outcome)                  \
    X(Died,             38,  Fixed(2),     Fixed(2),    true,  Relay::Forward)                  \
    X(Revived,          39,  Fixed(2),     Fixed(2),    true,  Relay::Forward)                  \
    X(DigHit,           40,  Fixed(6),     Fixed(6),    true,  Relay::Rebuilt)                  \
    X(Chat,             48,  AtLeast(4),   AtLeast(4),  false, Relay::Outcome)                  \
    X(ServerSay,        49,  kNotSent,     AtLeast(4),  false, Relay::None)                     \
    X(VoteOpen,         64,  kNotSent,     Fixed(5),    true,  Relay::None)                     \
    X(VoteTally,        65,  kNotSent,     Fixed(4),    false, Relay::None)                     \
    X(VoteResult,       66,  kNotSent,     Fixed(5),    true,  Relay::None)                     \
    X(Vote,             67,  Fixed(2),     Fixed(2),    false, Relay::None)                     \
    X(DifficultyChange, 68,  kNotSent,     Fixed(2),    false, Relay::None)                     \
    X(DetailsRequest,   96,  Fixed(112),   kNotSent,    false, Relay::None)                     \
    X(Details,          97,  kNotSent,     AtLeast(3),  false, Relay::None)                     \
    X(Disconnect,       255, Fixed(1),     Fixed(1),    false, Relay::None)
// clang-format on

// The messages by name, in the table's order (a kind byte may name two of them).
enum class Message : std::uint8_t {
#define TARNOX_MESSAGE_NAME(name, ...) name,
    TARNOX_WIRE_MESSAGES(TARNOX_MESSAGE_NAME)
#undef TARNOX_MESSAGE_NAME
};

enum class Sender : std::uint8_t { Client, Server };

struct MessageEntry {
    const char* name;
    std::uint8_t kind;
    WireLayout fromClient;
    WireLayout fromServer;
    bool slotAt1;
    Relay relay;

    constexpr WireLayout From(Sender sender) const {
        return sender == Sender::Client ? fromClient : fromServer;
    }
    constexpr bool SentBy(Sender sender) const { return From(sender).bytes > 0; }
};

inline constexpr MessageEntry kMessages[] = {
#define TARNOX_MESSAGE_ENTRY(name, kind, fromClient, fromServer, slotAt1, relay) \
    {#name, kind, fromClient, fromServer, slotAt1, relay},
    TARNOX_WIRE_MESSAGES(TARNOX_MESSAGE_ENTRY)
#undef TARNOX_MESSAGE_ENTRY
};

constexpr const MessageEntry& EntryOf(Message message) {
    return kMessages[static_cast<std::size_t>(message)];
}

// The row for a kind in a dispatch table (rows with a `kind`), or none.
template <typename Row, std::size_t N>
constexpr const Row* RowOfKind(const Row (&table)[N], int kind) {
    for (const Row& row : table)
        if (row.kind == kind) return &row;
    return nullptr;
}

namespace message_table_checks {
constexpr bool EveryRowIsSound() {
    for (const MessageEntry& entry : kMessages) {
        const bool sent = entry.fromClient.bytes > 0 || entry.fromServer.bytes > 0;
        // The kind byte is part of every layout; a slot needs the byte after it.
        const std::size_t least = entry.slotAt1 ? 2 : 1;
        const bool fits = (!entry.SentBy(Sender::Client) || entry.fromClient.bytes >= least) &&
                          (!entry.SentBy(Sender::Server) || entry.fromServer.bytes >= least);
        // Only what a client sends reaches the server's relay.
        const bool relayed = entry.relay == Relay::None || entry.SentBy(Sender::Client);
        if (!sent || !fits || !relayed) return false;
    }
    return true;
}
// A receiver tells messages apart by their kind byte alone.
constexpr bool NoKindMeansTwoMessagesFromOneSide() {
    for (const MessageEntry& a : kMessages) {
        for (const MessageEntry& b : kMessages) {
            if (&a == &b || a.kind != b.kind) continue;
            if (a.SentBy(Sender::Client) && b.SentBy(Sender::Client)) return false;
            if (a.SentBy(Sender::Server) && b.SentBy(Sender::Server)) return false;
        }
    }
    return true;
}
static_assert(EveryRowIsSound(), "a message is sent by nobody, too short, or relayed unreceived");
static_assert(NoKindMeansTwoMessagesFromOneSide(), "one side sends two messages of one kind");
}  // namespace message_table_checks
