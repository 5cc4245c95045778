#pragma once
#include <cstdint>

#include "net/message_table.h"
// The constants both programs agree on over UDP: the version they must share, the default port,
// the datagram size limit, the participant slots and the message kinds (byte 0 of every datagram).

constexpr int ProtocolVersion = 1110;  // shown as 1.1.1.0; the bytes 0x56 0x04 on the wire
constexpr int DefaultPort = 51200;
constexpr int kMaxDatagramBytes = 1024;  // both ends receive into buffers of this size
constexpr int kSlotCount = 8;
constexpr int kNoSlot = 255;
constexpr int kMaxNameBytes = 16;  // a name as Shift-JIS, wherever it enters a program

// The kind byte of each message, named Kind<Message> (net/message_table.h).
enum MessageKind : std::uint8_t {
#define TARNOX_MESSAGE_KIND(name, kind, ...) Kind##name = kind,
    TARNOX_WIRE_MESSAGES(TARNOX_MESSAGE_KIND)
#undef TARNOX_MESSAGE_KIND
};

// Kinds from this one up are handled only from a connected participant (server) or while joined
// (client).
constexpr int kFirstSessionKind = 16;

// `Hello` requests.
constexpr int kHelloInformation = 0;
constexpr int kHelloJoin = 1;

// `JoinReply` refusal codes (a slot 0..7 means accepted).
constexpr int kRefusedVersion = 251;
constexpr int kRefusedTimeOut = 252;
constexpr int kRefusedBanned = 253;
constexpr int kRefusedFull = 255;

// `PlayerState` presence.
constexpr int kPresenceAbsent = 0;
constexpr int kPresenceConnected = 1;
constexpr int kPresenceInPlay = 2;

// `PlayerState` action bits.
constexpr int kActionBitLeft = 0x01;
constexpr int kActionBitRight = 0x02;
constexpr int kActionBitUp = 0x04;
constexpr int kActionBitDown = 0x08;
constexpr int kActionBitJump = 0x10;
constexpr int kActionBitDig = 0x20;

// `Status` game codes.
constexpr int kGameCodeOther = 0;
constexpr int kGameCodeInProgress = 1;
constexpr int kGameCodeOver = 2;
constexpr int kGameCodeCleared = 3;
constexpr int kGameCodeResetting = 10;

// Vote kinds, shared by `VoteOpen`, `VoteResult` and the server's vote state.
constexpr int kVoteKick = 1;
constexpr int kVoteRestart = 2;
constexpr int kVoteDifficulty = 3;

constexpr int kMapBandRows = 20;  // rows per `MapBand`; band b holds rows 20b..20b+19

// `Details`: a server's name and description, UTF-8, each at most this many bytes.
constexpr int kMaxServerNameBytes = 40;
constexpr int kMaxDescriptionBytes = 120;
