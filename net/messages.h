#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol.h"
#include "net/wire_bytes.h"
// Every message of the wire protocol, built and parsed in one place. Builders return the exact
// bytes of a datagram. Parsers check before they read: a datagram of another kind, one shorter
// than its layout, a string field without its NUL inside the datagram, or a slot byte above 7
// gives none. Text is UTF-8 in these structures and Shift-JIS (CP932) on the wire; parsed text
// has bytes that do not convert and control characters replaced by '?', and parsed names are cut
// to 16 Shift-JIS bytes first.

// ---- Text at the wire boundary ----

// Shift-JIS wire bytes to UTF-8 that is safe for a log or a screen.
std::string TextFromWire(std::string_view sjis);
// A name as it goes on the wire: Shift-JIS, at most 16 bytes, cut at a character boundary.
std::string NameToWire(const std::string& utf8);
// A name as it comes off the wire: cut to 16 Shift-JIS bytes, then converted.
std::string NameFromWire(std::string_view sjis);

// ---- PlayerState fixed-point fields ----

std::int32_t EncodePosition(double pixels);          // pixels x 128, truncated
std::int32_t EncodeVelocity(double pixelsPerFrame);  // pixels per frame x 2048, truncated
int EncodeHealth(double health, bool dead);          // health x 16 rounded up; 0 when dead
double DecodePosition(std::int32_t value);
double DecodeVelocity(std::int32_t value);
int DecodeHealth(int sixteenths);  // whole points, the division truncating toward zero

// ---- Messages ----

// The kind byte, or none for an empty datagram.
std::optional<int> MessageKindOf(ByteSpan data);

struct HelloMsg {
    int request = kHelloJoin;  // kHelloJoin or kHelloInformation
    int version = -1;          // -1 when the datagram is shorter than 4 bytes
};
Datagram BuildHello(int request, int version = ProtocolVersion);
// Accepts 2 to 4 bytes, as the server does.
std::optional<HelloMsg> ParseHello(ByteSpan data);

struct ServerInfoMsg {
    int version = ProtocolVersion;
    int maxPlayers = 0;
    int reachedRow = -1;
    int difficulty = 0;
    int activeCount = 0;
};
Datagram BuildServerInfo(const ServerInfoMsg& info);
std::optional<ServerInfoMsg> ParseServerInfo(ByteSpan data);

struct JoinReplyMsg {
    int code = 0;  // slot 0..7 when accepted, else a refusal code
    int reachedRow = -1;
    int difficulty = 0;
    int serverVersion = -1;  // only for kRefusedVersion
};
// A slot or kRefusedFull: 5 bytes.
Datagram BuildJoinReply(int code, int reachedRow, int difficulty);
// kRefusedVersion with this program's version: 4 bytes.
Datagram BuildVersionRefusal();
std::optional<JoinReplyMsg> ParseJoinReply(ByteSpan data);

// `Name` (client to server) and `Joined` (server to the others) share this layout.
struct NameMsg {
    int slot = 0;
    bool nameGiven = false;  // the length byte is above 0
    std::string name;
};
Datagram BuildName(int slot, const std::string& name);
Datagram BuildJoined(int slot, const std::string& name);
// The server's relay of a participant's `Name` to the others: `Joined` with the name as parsed,
// and a zero length byte where the `Name` said it carried none.
Datagram BuildJoinedRelay(const NameMsg& name);
std::optional<NameMsg> ParseName(ByteSpan data);
std::optional<NameMsg> ParseJoined(ByteSpan data);

// Raw wire values; the Encode/Decode functions above convert the fixed-point fields.
struct PlayerStateMsg {
    int slot = 0;
    int presence = kPresenceAbsent;
    int reserved = 0;
    std::int32_t x128 = 0;
    std::int32_t y128 = 0;
    std::int32_t vx2048 = 0;
    std::int32_t vy2048 = 0;
    int deepestRow = 0;
    int health16 = 0;
    int frenzyFrames = 0;
    int bombs = 0;
    int actions = 0;  // the action bits, 0..255
    int facing = 0;   // 0 right, 1 up, 2 left, 3 down
};
// 29 bytes, or the 3-byte absent form when presence is kPresenceAbsent.
Datagram BuildPlayerState(const PlayerStateMsg& state);
Datagram BuildAbsentPlayerState(int slot);
// The absent form needs 3 bytes; the other presences need all 29.
std::optional<PlayerStateMsg> ParsePlayerState(ByteSpan data);

struct PlayerProfileMsg {
    int slot = 0;
    int pickTier = 0;
    int armourTier = 0;
    int pickExperience = 0;
    int armourExperience = 0;
    bool nameGiven = false;
    std::string name;
};
Datagram BuildPlayerProfile(const PlayerProfileMsg& profile);
std::optional<PlayerProfileMsg> ParsePlayerProfile(ByteSpan data);

struct StatusMsg {
    int gameCode = kGameCodeOther;
    int difficulty = 0;
};
Datagram BuildStatus(int gameCode, int difficulty);
std::optional<StatusMsg> ParseStatus(ByteSpan data);
Datagram BuildStatusAck();

struct PingMsg {
    int slot = 0;
    int roundTripMs = 0;
};
Datagram BuildPing(int slot, int roundTripMs);
std::optional<PingMsg> ParsePing(ByteSpan data);

Datagram BuildBandRequest(int band);
// The band index 0..255.
std::optional<int> ParseBandRequest(ByteSpan data);

constexpr int kMapBandHeaderBytes = static_cast<int>(EntryOf(Message::MapBand).fromServer.bytes);
// Writes the 7-byte header of a `MapBand`; the cells follow it row by row.
void WriteMapBandHeader(std::uint8_t* out, int firstColumn, int firstRow, int columns, int rows);
struct MapBandMsg {
    int firstColumn = 0;
    int firstRow = 0;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> cells;  // columns x rows block ids, row by row
};
Datagram BuildMapBand(const MapBandMsg& band);
// Needs the header and every cell it announces.
std::optional<MapBandMsg> ParseMapBand(ByteSpan data);

// `DigBreak` and `DigHit`: a cell and who hit it; blockId only in the server's `DigBreak`.
struct DigMsg {
    int slot = 0;
    int column = 0;
    int row = 0;
    int blockId = -1;
};
Datagram BuildDigBreak(int slot, int column, int row);                // 6 bytes
Datagram BuildDigBroken(int slot, int column, int row, int blockId);  // 7 bytes
Datagram BuildDigHit(int slot, int column, int row);                  // 6 bytes
std::optional<DigMsg> ParseDigBreakReport(ByteSpan data);             // from a client
std::optional<DigMsg> ParseDigBroken(ByteSpan data);                  // from the server
std::optional<DigMsg> ParseDigHit(ByteSpan data);
// The server's relay of a hit to the others: the hit's six bytes (a longer datagram loses the
// rest).
Datagram BuildDigHitRelay(const DigMsg& hit);

struct BombBlastMsg {
    int slot = 0;
    int column = 0;
    int row = 0;
    int pickTier = 0;
    int power = 0;
    std::vector<std::uint8_t> broken;  // server to clients only, in the order they broke
};
Datagram BuildBombBlast(const BombBlastMsg& blast);    // the client's 9 bytes
Datagram BuildBlastResult(const BombBlastMsg& blast);  // the server's 10 + n bytes
std::optional<BombBlastMsg> ParseBombBlastReport(ByteSpan data);
std::optional<BombBlastMsg> ParseBlastResult(ByteSpan data);

// `Died` and `Revived`: the sender's slot.
Datagram BuildDied(int slot);
Datagram BuildRevived(int slot);
std::optional<int> ParseDied(ByteSpan data);
std::optional<int> ParseRevived(ByteSpan data);

struct ChatMsg {
    std::string text;
    std::string name;  // the server's relay only
};
// The text is cut at a character boundary so that the datagram fits 1024 bytes.
Datagram BuildChat(const std::string& text);
// A client's chat as received, with the sender's name appended after the text's NUL; none when
// received is not a chat or the relay would exceed 1024 bytes. The bytes up to the text's NUL are
// kept as received.
std::optional<Datagram> BuildChatRelay(ByteSpan received, const std::string& senderName);
std::optional<ChatMsg> ParseChat(ByteSpan data);       // a client's chat: the text
std::optional<ChatMsg> ParseChatRelay(ByteSpan data);  // the server's relay: text and name

Datagram BuildServerSay(const std::string& text);
std::optional<std::string> ParseServerSay(ByteSpan data);

struct VoteOpenMsg {
    int initiator = 0;
    int kind = 0;
    int target = 0;
    int eligible = 0;
};
Datagram BuildVoteOpen(const VoteOpenMsg& open);
std::optional<VoteOpenMsg> ParseVoteOpen(ByteSpan data);

struct VoteTallyMsg {
    int eligible = 0;
    int yes = 0;
    int no = 0;
};
Datagram BuildVoteTally(const VoteTallyMsg& tally);
std::optional<VoteTallyMsg> ParseVoteTally(ByteSpan data);

struct VoteResultMsg {
    int initiator = 0;
    int kind = 0;
    int target = 0;
    bool passed = false;
    int outcome = 0;  // parsed only: the outcome byte as sent, signed (positive means passed)
};
Datagram BuildVoteResult(const VoteResultMsg& result);
std::optional<VoteResultMsg> ParseVoteResult(ByteSpan data);

// `Vote`: byte 1 = 1 for yes; any other value counts as no.
Datagram BuildVote(bool yes);
// The server's echo of a vote to its voter: the choice byte as the voter sent it.
Datagram BuildVoteEcho(int choice);
// The choice byte as sent.
std::optional<int> ParseVote(ByteSpan data);

Datagram BuildDifficultyChange(int difficulty);
std::optional<int> ParseDifficultyChange(ByteSpan data);

// `DetailsRequest` is padded to kDetailsRequestBytes so that no answer is more than 1.5 times
// its request: a forged sender cannot make the server an amplifier. Shorter requests are
// dropped.
constexpr std::size_t kDetailsRequestBytes = EntryOf(Message::DetailsRequest).fromClient.bytes;
constexpr std::size_t kMaxDetailsBytes = 3 + kMaxServerNameBytes + kMaxDescriptionBytes;
static_assert(kMaxDetailsBytes * 2 <= kDetailsRequestBytes * 3, "an answer may exceed 1.5x");
Datagram BuildDetailsRequest();
bool IsDetailsRequest(ByteSpan data);

struct DetailsMsg {
    std::string name;         // empty: the server has none (the list shows its address)
    std::string description;  // empty: none
};
// Kind, u8 length, name, u8 length, description; each text is cut to its limit at a character
// boundary. The texts are UTF-8 on the wire, unlike every older message.
Datagram BuildDetails(const DetailsMsg& details);
// Needs both lengths within their limits and inside the datagram; the texts come back as
// well-formed UTF-8 with control characters replaced by '?'.
std::optional<DetailsMsg> ParseDetails(ByteSpan data);

Datagram BuildDisconnect();
bool IsDisconnect(ByteSpan data);
