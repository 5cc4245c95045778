#pragma once
#include <cstdint>
// The constants both programs agree on over UDP: the version they must share, the default port,
// the datagram size limit, the participant slots and the message kinds (byte 0 of every datagram).

constexpr int ProtocolVersion = 1110;  // shown as 1.1.1.0; the bytes 0x56 0x04 on the wire
constexpr int DefaultPort = 51200;
constexpr int kMaxDatagramBytes = 1024;  // both ends receive into buffers of this size
constexpr int kSlotCount = 8;
constexpr int kNoSlot = 255;
constexpr int kMaxNameBytes = 16;  // a name as Shift-JIS, wherever it enters a program

// Kinds 2 and 19 mean different messages in the two directions.
enum MessageKind : std::uint8_t {
    KindHello = 0,
    KindServerInfo = 1,
    KindJoinReply = 2,
    KindName = 2,
    KindPlayerState = 16,
    KindPlayerProfile = 18,
    KindStatus = 19,
    KindStatusAck = 19,
    KindPing = 20,
    KindJoined = 21,
    KindMapBand = 33,
    KindBandRequest = 34,
    KindDigBreak = 35,
    KindBombBlast = 36,
    KindDied = 38,
    KindRevived = 39,
    KindDigHit = 40,
    KindChat = 48,
    KindServerSay = 49,
    KindVoteOpen = 64,
    KindVoteTally = 65,
    KindVoteResult = 66,
    KindVote = 67,
    KindDifficultyChange = 68,
    // A server's name and description, asked by the server list before joining. Servers that
    // know only the kinds above drop these as from a stranger.
    KindDetailsRequest = 96,
    KindDetails = 97,
    KindDisconnect = 255,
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
