/*
 * Turns message structs into datagram bytes and back, one builder and one parser per layout, with
 * a few layouts shared by several messages. Builders start from the kind byte and append fields in
 * wire order, so the order of the Put calls is the format; parsers read the same fields back at
 * fixed offsets. A parser first passes its data through `Fits`, which takes the minimum size, kind
 * and slot rule from the protocol table, and the reads after it rely on that check. Parts of
 * variable length, such as strings, cells and block ids, get a second bounds check of their own.
 * Nothing is kept between calls.
 */
#include "net/messages.h"

#include <cmath>
#include <limits>

#include "common/shift_jis.h"
#include "common/text_utils.h"

namespace {
constexpr std::size_t kTextFieldOffset = 3;  // `Chat` and `ServerSay`: kind, i16 length, text
// The final 1 is the text's NUL. With datagrams of 1024 bytes this leaves 1020 bytes of text: 3 +
// 1020 + 1 = 1024.
constexpr std::size_t kMaxTextBytes = kMaxDatagramBytes - kTextFieldOffset - 1;
// What the table's fixed parts do not tell: the longer forms of some layouts, and offsets.
constexpr std::size_t kLongestHelloBytes = 4;   // with the version
constexpr std::size_t kJoinReplyBytes = 5;      // a slot or a refusal other than the version's
constexpr std::size_t kPlayerStateBytes = 29;   // any presence but absent
constexpr std::size_t kProfileNameOffset = 9;   // `PlayerProfile`: the name's string
constexpr std::size_t kBlastBrokenCountAt = 9;  // the server's `BombBlast`: count, then the ids

bool IsSlot(int slot) {
    return slot >= 0 && slot < kSlotCount;
}

// The layout a parser checks: that of the side that sends the message, or the client's where
// both send it alike.
constexpr Sender LayoutSender(Message message) {
    return EntryOf(message).SentBy(Sender::Client) ? Sender::Client : Sender::Server;
}

// The datagram is this message as `from` lays it out: its kind, at least the fixed part, and a
// slot 0..7 where the layout names one.
bool Fits(ByteSpan data, Message message, Sender from) {
    // The size test stands first because && stops at the first failure, so data[0] and data[1] are
    // read only once the datagram is known to hold the fixed part. The size is a minimum: extra
    // bytes at the end pass, and a parser that cares about them must test for itself, as
    // `ParseHello` does.
    const MessageEntry& entry = EntryOf(message);
    return data.size() >= entry.From(from).bytes && data[0] == entry.kind &&
           (!entry.slotAt1 || IsSlot(data[1]));
}

// For messages whose fixed part can be checked without naming the side. `DigBreak` and `BombBlast`
// are longer from the server, so their parsers call the three-argument form instead.
bool Fits(ByteSpan data, Message message) {
    return Fits(data, message, LayoutSender(message));
}

// The reserve only spares small messages repeated growth; it is no limit, and longer datagrams
// grow past 32 bytes.
Datagram Begin(int kind) {
    Datagram out;
    out.reserve(32);
    PutU8(out, kind);
    return out;
}

// Two bytes: the kind and one value (a slot, a band, a choice, a difficulty).
Datagram KindAndByte(int kind, int value) {
    Datagram out = Begin(kind);
    PutU8(out, value);
    return out;
}

// The caller gets a slot in range only if the table marks the message as having a slot at byte 1,
// since the range test is made inside `Fits`.
std::optional<int> ParseSlotMessage(ByteSpan data, Message message) {
    if (!Fits(data, message)) return std::nullopt;
    return data[1];
}

// Converts with clamping, because casting a double outside the integer's range is undefined
// behaviour. For 16 bits, 40000.0 becomes 32767 and -40000.0 becomes -32768. Both limits must be
// exact as doubles, which holds for the 16-bit and 32-bit types used here but would not for a
// 64-bit one.
template <typename Integer>
Integer Saturate(double value) {
    // NaN fails both comparisons below and would reach the cast unclamped, so it is turned into 0
    // first.
    if (std::isnan(value)) return 0;
    double low = std::numeric_limits<Integer>::min();
    double high = std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value < low ? low : value > high ? high : value);
}

// Kind, slot, length byte, name: `Name` and `Joined`.
constexpr std::size_t kNameLengthAt = 2;

Datagram BuildNameLayout(int kind, int slot, const std::string& name) {
    std::string wire = NameToWire(name);
    Datagram out = KindAndByte(kind, slot);
    // The length counts the NUL: a name of 5 wire bytes gives 6, and an empty name gives 1. A name
    // built here therefore parses with nameGiven true even when it is empty.
    PutU8(out, static_cast<int>(wire.size()) + 1);
    PutString(out, wire);
    return out;
}

std::optional<NameMsg> ParseNameLayout(ByteSpan data, Message message) {
    if (!Fits(data, message)) return std::nullopt;
    auto name = ReadString(data, kNameLengthAt + 1);
    if (!name) return std::nullopt;
    // The length byte serves only as the flag for nameGiven. Where the name ends is decided by its
    // NUL, so a length that disagrees with the string does not move any read.
    return NameMsg{data[1], data[kNameLengthAt] > 0, NameFromWire(name->bytes)};
}

// Kind, i16 length, text: `Chat` and `ServerSay`.
Datagram BuildTextLayout(int kind, const std::string& text) {
    // The cut comes after the conversion because the limit counts Shift-JIS bytes, not UTF-8 ones.
    // Cutting first would measure the wrong encoding.
    std::string wire = CutShiftJis(Utf8ToShiftJis(text), kMaxTextBytes);
    Datagram out = Begin(kind);
    PutI16(out, static_cast<int>(wire.size()) + 1);
    PutString(out, wire);
    return out;
}

// The i16 length is not consulted; the text runs to its NUL. The result also carries `end`, the
// offset just past that NUL, which the chat relay uses to place the sender's name.
std::optional<WireString> ReadTextField(ByteSpan data, Message message) {
    if (!Fits(data, message)) return std::nullopt;
    return ReadString(data, kTextFieldOffset);
}

// A u8 length and that many UTF-8 bytes, no NUL: the texts of `Details`.
void PutSizedText(Datagram& out, const std::string& text) {
    PutU8(out, static_cast<int>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The sized text at `at`, which moves past it; none when its length is above maxBytes or runs
// past the datagram.
std::optional<std::string> ReadSizedText(ByteSpan data, std::size_t& at, std::size_t maxBytes) {
    if (at >= data.size()) return std::nullopt;
    const std::size_t length = data[at];
    // The length byte itself accounts for the 1. With at = 4 in a datagram of 10 bytes, a length
    // of 5 ends exactly at 10 and passes, while 6 is refused. On refusal `at` stays where it was.
    if (length > maxBytes || at + 1 + length > data.size()) return std::nullopt;
    std::string_view bytes(reinterpret_cast<const char*>(data.data()) + at + 1, length);
    at += 1 + length;
    return ReplaceControlCharacters(WellFormedUtf8(bytes));
}

// Six bytes: kind, slot, column, row. `BuildBlastLayout` uses it as its head too, so a change here
// also shifts the blast messages.
Datagram BuildDigLayout(int kind, int slot, int column, int row) {
    Datagram out = KindAndByte(kind, slot);
    PutI16(out, column);
    PutI16(out, row);
    return out;
}

// The server's `DigBreak` adds the id of the block that broke.
std::optional<DigMsg> ParseDigLayout(ByteSpan data, Message message, Sender from) {
    // Passing `from` on makes the size test use the sender's own layout. The read of data[6] below
    // depends on this, as the client's form ends after six bytes.
    if (!Fits(data, message, from)) return std::nullopt;
    DigMsg dig{data[1], ReadI16(data, 2), ReadI16(data, 4), -1};
    if (message == Message::DigBreak && from == Sender::Server) dig.blockId = data[6];
    return dig;
}

Datagram BuildBlastLayout(const BombBlastMsg& blast) {
    // After the six shared bytes come the tier at 6 and the power at 7 and 8. That makes 9 bytes,
    // which is why the server's count sits at offset 9.
    Datagram out = BuildDigLayout(KindBombBlast, blast.slot, blast.column, blast.row);
    PutU8(out, blast.pickTier);
    PutI16(out, blast.power);
    return out;
}

std::optional<BombBlastMsg> ParseBlastLayout(ByteSpan data, Sender from) {
    if (!Fits(data, Message::BombBlast, from)) return std::nullopt;
    // `broken` starts empty for both senders; `ParseBlastResult` fills it from the bytes after the
    // count.
    return BombBlastMsg{data[1], ReadI16(data, 2), ReadI16(data, 4), data[6], ReadI16(data, 7), {}};
}
}  // namespace

// ---- Text at the wire boundary ----

std::string TextFromWire(std::string_view sjis) {
    return ReplaceControlCharacters(ShiftJisToUtf8(std::string(sjis)));
}

std::string NameToWire(const std::string& utf8) {
    return CutShiftJis(Utf8ToShiftJis(utf8), kMaxNameBytes);
}

std::string NameFromWire(std::string_view sjis) {
    // The cut is made on the wire bytes because the limit is in Shift-JIS. Eight hiragana fill the
    // 16 bytes but take 24 in UTF-8, so the returned string can be longer than 16 bytes.
    return TextFromWire(CutShiftJis(std::string(sjis), kMaxNameBytes));
}

// ---- PlayerState fixed-point fields ----

std::int32_t EncodePosition(double pixels) {
    // Truncation goes toward zero on both sides of the origin: 1.999 pixels give 255 and -1.999
    // give -255. Decoding returns a value less than 1/128 pixel away from the original, unless the
    // input was clamped.
    return Saturate<std::int32_t>(std::trunc(pixels * 128));
}

std::int32_t EncodeVelocity(double pixelsPerFrame) {
    // For example 0.3 x 2048 = 614.4 is sent as 614, which decodes to about 0.2998.
    return Saturate<std::int32_t>(std::trunc(pixelsPerFrame * 2048));
}

int EncodeHealth(double health, bool dead) {
    // Rounding up keeps a sliver of health from looking like none: 0.01 x 16 = 0.16 becomes 1.
    // Values clamp at 32767 sixteenths, just under 2048 points.
    int sixteenths = Saturate<std::int16_t>(std::ceil(health * 16));
    // Only a positive value is forced to 0 for the dead; a negative one goes out as it is.
    return dead && sixteenths > 0 ? 0 : sixteenths;
}

double DecodePosition(std::int32_t value) {
    return value / 128.0;
}

double DecodeVelocity(std::int32_t value) {
    return value / 2048.0;
}

int DecodeHealth(int sixteenths) {
    // The remainder is dropped, so 31 gives 1 and anything from -15 to 15 gives 0. A living player
    // with less than one point thus decodes to 0.
    return sixteenths / 16;
}

// ---- Messages ----

std::optional<int> MessageKindOf(ByteSpan data) {
    if (data.empty()) return std::nullopt;
    return data[0];
}

Datagram BuildHello(int request, int version) {
    Datagram out = Begin(KindHello);
    PutU8(out, request);
    PutU16(out, version);
    return out;
}

std::optional<HelloMsg> ParseHello(ByteSpan data) {
    // The upper bound is tested here because `Fits` checks only the minimum.
    if (!Fits(data, Message::Hello) || data.size() > kLongestHelloBytes) return std::nullopt;
    // The version counts only when both its bytes are there: a datagram of 3 bytes is accepted,
    // but its third byte is ignored and the version is -1.
    return HelloMsg{data[1], data.size() == kLongestHelloBytes ? ReadU16(data, 2) : -1};
}

Datagram BuildServerInfo(const ServerInfoMsg& info) {
    Datagram out = Begin(KindServerInfo);
    PutU16(out, info.version);
    PutU8(out, info.maxPlayers);
    PutI16(out, info.reachedRow);
    PutU8(out, info.difficulty);
    PutU8(out, info.activeCount);
    return out;
}

std::optional<ServerInfoMsg> ParseServerInfo(ByteSpan data) {
    if (!Fits(data, Message::ServerInfo)) return std::nullopt;
    return ServerInfoMsg{ReadU16(data, 1), data[3], ReadI16(data, 4), data[6], data[7]};
}

// The caller must not pass kRefusedVersion here: `ParseJoinReply` would then read the row's two
// bytes as a version. `BuildVersionRefusal` builds that form.
Datagram BuildJoinReply(int code, int reachedRow, int difficulty) {
    Datagram out = Begin(KindJoinReply);
    PutU8(out, code);
    PutI16(out, reachedRow);
    PutU8(out, difficulty);
    return out;
}

Datagram BuildVersionRefusal() {
    Datagram out = Begin(KindJoinReply);
    PutU8(out, kRefusedVersion);
    PutU16(out, ProtocolVersion);
    return out;
}

std::optional<JoinReplyMsg> ParseJoinReply(ByteSpan data) {
    if (!Fits(data, Message::JoinReply)) return std::nullopt;
    JoinReplyMsg reply;
    reply.code = data[1];
    // The code has to be looked at before the length, since bytes 2 and 3 mean the server's
    // version in this form and the reached row in the other. The refusal has 4 bytes and would
    // fail the 5-byte test below.
    if (reply.code == kRefusedVersion) {
        reply.serverVersion = ReadU16(data, 2);
        return reply;
    }
    if (data.size() < kJoinReplyBytes) return std::nullopt;
    reply.reachedRow = ReadI16(data, 2);
    reply.difficulty = data[4];
    return reply;
}

Datagram BuildName(int slot, const std::string& name) {
    return BuildNameLayout(KindName, slot, name);
}

Datagram BuildJoined(int slot, const std::string& name) {
    return BuildNameLayout(KindJoined, slot, name);
}

Datagram BuildJoinedRelay(const NameMsg& name) {
    Datagram out = BuildJoined(name.slot, name.name);
    // `BuildJoined` writes at least 1 here, so the "no name given" flag has to be restored
    // afterwards. The name string and its NUL stay in place, and `ParseJoined` still finds them.
    if (!name.nameGiven) out[kNameLengthAt] = 0;
    return out;
}

std::optional<NameMsg> ParseName(ByteSpan data) {
    return ParseNameLayout(data, Message::Name);
}

std::optional<NameMsg> ParseJoined(ByteSpan data) {
    return ParseNameLayout(data, Message::Joined);
}

Datagram BuildPlayerState(const PlayerStateMsg& state) {
    // The absent form ends after the presence byte, so whatever the other fields hold is not sent.
    if (state.presence == kPresenceAbsent) return BuildAbsentPlayerState(state.slot);
    Datagram out = KindAndByte(KindPlayerState, state.slot);
    PutU8(out, state.presence);
    PutU8(out, state.reserved);
    PutI32(out, state.x128);
    PutI32(out, state.y128);
    PutI32(out, state.vx2048);
    PutI32(out, state.vy2048);
    PutI16(out, state.deepestRow);
    PutI16(out, state.health16);
    PutI16(out, state.frenzyFrames);
    PutU8(out, state.bombs);
    PutU8(out, state.actions);
    PutU8(out, state.facing);
    return out;
}

Datagram BuildAbsentPlayerState(int slot) {
    Datagram out = KindAndByte(KindPlayerState, slot);
    PutU8(out, kPresenceAbsent);
    return out;
}

std::optional<PlayerStateMsg> ParsePlayerState(ByteSpan data) {
    if (!Fits(data, Message::PlayerState)) return std::nullopt;
    PlayerStateMsg state;
    state.slot = data[1];
    state.presence = data[2];
    // Must come before the length test, which would refuse the 3-byte form. The remaining fields
    // keep their defaults.
    if (state.presence == kPresenceAbsent) return state;
    if (data.size() < kPlayerStateBytes) return std::nullopt;
    state.reserved = data[3];
    state.x128 = ReadI32(data, 4);
    state.y128 = ReadI32(data, 8);
    state.vx2048 = ReadI32(data, 12);
    state.vy2048 = ReadI32(data, 16);
    state.deepestRow = ReadI16(data, 20);
    state.health16 = ReadI16(data, 22);
    state.frenzyFrames = ReadI16(data, 24);
    state.bombs = data[26];
    state.actions = data[27];
    state.facing = data[28];
    return state;
}

Datagram BuildPlayerProfile(const PlayerProfileMsg& profile) {
    std::string wire = NameToWire(profile.name);
    Datagram out = KindAndByte(KindPlayerProfile, profile.slot);
    PutU8(out, profile.pickTier);
    PutU8(out, profile.armourTier);
    PutI16(out, profile.pickExperience);
    PutI16(out, profile.armourExperience);
    // Counts the NUL, as in `BuildNameLayout`, and sits at offset 8, right before the name. The
    // largest profile is 9 + 16 + 1 = 26 bytes.
    PutU8(out, static_cast<int>(wire.size()) + 1);
    PutString(out, wire);
    return out;
}

std::optional<PlayerProfileMsg> ParsePlayerProfile(ByteSpan data) {
    if (!Fits(data, Message::PlayerProfile)) return std::nullopt;
    auto name = ReadString(data, kProfileNameOffset);
    if (!name) return std::nullopt;
    return PlayerProfileMsg{data[1],
                            data[2],
                            data[3],
                            ReadI16(data, 4),
                            ReadI16(data, 6),
                            data[8] > 0,
                            NameFromWire(name->bytes)};
}

Datagram BuildStatus(int gameCode, int difficulty) {
    Datagram out = Begin(KindStatus);
    PutU8(out, gameCode);
    PutU8(out, difficulty);
    return out;
}

std::optional<StatusMsg> ParseStatus(ByteSpan data) {
    if (!Fits(data, Message::Status)) return std::nullopt;
    return StatusMsg{data[1], data[2]};
}

Datagram BuildStatusAck() {
    return Begin(KindStatusAck);
}

Datagram BuildPing(int slot, int roundTripMs) {
    Datagram out = KindAndByte(KindPing, slot);
    PutI16(out, roundTripMs);
    return out;
}

std::optional<PingMsg> ParsePing(ByteSpan data) {
    if (!Fits(data, Message::Ping)) return std::nullopt;
    return PingMsg{data[1], ReadI16(data, 2)};
}

Datagram BuildBandRequest(int band) {
    return KindAndByte(KindBandRequest, band);
}

std::optional<int> ParseBandRequest(ByteSpan data) {
    if (!Fits(data, Message::BandRequest)) return std::nullopt;
    return data[1];
}

// Writes by index into memory the caller owns, which must have room for at least
// kMapBandHeaderBytes. Columns and rows are narrowed to one byte each, so they must be within
// 0..255: 256 would be stored as 0.
void WriteMapBandHeader(std::uint8_t* out, int firstColumn, int firstRow, int columns, int rows) {
    out[0] = KindMapBand;
    WriteI16At(out + 1, firstColumn);
    WriteI16At(out + 3, firstRow);
    out[5] = static_cast<std::uint8_t>(columns);
    out[6] = static_cast<std::uint8_t>(rows);
}

Datagram BuildMapBand(const MapBandMsg& band) {
    // Sized up front because `WriteMapBandHeader` fills existing bytes rather than appending.
    Datagram out(kMapBandHeaderBytes);
    WriteMapBandHeader(out.data(), band.firstColumn, band.firstRow, band.columns, band.rows);
    // The caller must supply columns x rows cells; with fewer, `ParseMapBand` refuses the
    // datagram.
    out.insert(out.end(), band.cells.begin(), band.cells.end());
    return out;
}

std::optional<MapBandMsg> ParseMapBand(ByteSpan data) {
    if (!Fits(data, Message::MapBand)) return std::nullopt;
    MapBandMsg band{ReadI16(data, 1), ReadI16(data, 3), data[5], data[6], {}};
    // Each factor comes from one byte, so the product is at most 255 x 255 = 65025 and cannot
    // overflow.
    auto count = static_cast<std::size_t>(band.columns) * static_cast<std::size_t>(band.rows);
    // A band of 20 by 16 needs 7 + 320 = 327 bytes. Anything beyond that is accepted and left out
    // of the cells.
    if (data.size() < kMapBandHeaderBytes + count) return std::nullopt;
    auto cells = data.subspan(kMapBandHeaderBytes, count);
    band.cells.assign(cells.begin(), cells.end());
    return band;
}

Datagram BuildDigBreak(int slot, int column, int row) {
    return BuildDigLayout(KindDigBreak, slot, column, row);
}

// Carries the same kind byte as the client's report, so the kind alone does not tell the two
// apart. The receiver must pick `ParseDigBreakReport` or `ParseDigBroken` by which side sent it.
Datagram BuildDigBroken(int slot, int column, int row, int blockId) {
    Datagram out = BuildDigLayout(KindDigBreak, slot, column, row);
    PutU8(out, blockId);
    return out;
}

Datagram BuildDigHit(int slot, int column, int row) {
    return BuildDigLayout(KindDigHit, slot, column, row);
}

std::optional<DigMsg> ParseDigBreakReport(ByteSpan data) {
    return ParseDigLayout(data, Message::DigBreak, Sender::Client);
}

std::optional<DigMsg> ParseDigBroken(ByteSpan data) {
    return ParseDigLayout(data, Message::DigBreak, Sender::Server);
}

std::optional<DigMsg> ParseDigHit(ByteSpan data) {
    return ParseDigLayout(data, Message::DigHit, Sender::Client);
}

Datagram BuildDigHitRelay(const DigMsg& hit) {
    return BuildDigHit(hit.slot, hit.column, hit.row);
}

Datagram BuildBombBlast(const BombBlastMsg& blast) {
    return BuildBlastLayout(blast);
}

Datagram BuildBlastResult(const BombBlastMsg& blast) {
    Datagram out = BuildBlastLayout(blast);
    // The count has a single byte, so `broken` may hold at most 255 ids for the count to match
    // what follows.
    PutU8(out, static_cast<int>(blast.broken.size()));
    out.insert(out.end(), blast.broken.begin(), blast.broken.end());
    return out;
}

std::optional<BombBlastMsg> ParseBombBlastReport(ByteSpan data) {
    return ParseBlastLayout(data, Sender::Client);
}

std::optional<BombBlastMsg> ParseBlastResult(ByteSpan data) {
    auto blast = ParseBlastLayout(data, Sender::Server);
    if (!blast) return std::nullopt;
    // The count's own byte is covered by the server layout's size test in `ParseBlastLayout`; the
    // ids it announces are not, hence the test below. A count of 3 needs 10 + 3 = 13 bytes, and a
    // count of 0 is valid with 10.
    std::size_t count = data[kBlastBrokenCountAt];
    if (data.size() < kBlastBrokenCountAt + 1 + count) return std::nullopt;
    auto broken = data.subspan(kBlastBrokenCountAt + 1, count);
    blast->broken.assign(broken.begin(), broken.end());
    return blast;
}

Datagram BuildDied(int slot) {
    return KindAndByte(KindDied, slot);
}

Datagram BuildRevived(int slot) {
    return KindAndByte(KindRevived, slot);
}

std::optional<int> ParseDied(ByteSpan data) {
    return ParseSlotMessage(data, Message::Died);
}

std::optional<int> ParseRevived(ByteSpan data) {
    return ParseSlotMessage(data, Message::Revived);
}

Datagram BuildChat(const std::string& text) {
    return BuildTextLayout(KindChat, text);
}

// The relay keeps the `Chat` kind, and anything the client sent after the text's NUL is dropped
// before the name goes in.
std::optional<Datagram> BuildChatRelay(ByteSpan received, const std::string& senderName) {
    auto text = ReadTextField(received, Message::Chat);
    if (!text) return std::nullopt;
    std::string name = NameToWire(senderName);
    // The 1 is the name's NUL. With a name of 16 wire bytes the text can have at most 1003: its
    // end is 3 + 1003 + 1 = 1007, and 1007 + 17 = 1024. A client's chat may carry up to 1020, so a
    // long one can be valid by itself and still give no relay.
    if (text->end + name.size() + 1 > kMaxDatagramBytes) return std::nullopt;
    Datagram out(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(text->end));
    PutString(out, name);
    return out;
}

std::optional<ChatMsg> ParseChat(ByteSpan data) {
    auto text = ReadTextField(data, Message::Chat);
    if (!text) return std::nullopt;
    return ChatMsg{TextFromWire(text->bytes), {}};
}

std::optional<ChatMsg> ParseChatRelay(ByteSpan data) {
    auto text = ReadTextField(data, Message::Chat);
    if (!text) return std::nullopt;
    // The name has no fixed offset; it begins where the text's NUL ended. A client's own chat,
    // with no second string, therefore gives none here.
    auto name = ReadString(data, text->end);
    if (!name) return std::nullopt;
    return ChatMsg{TextFromWire(text->bytes), NameFromWire(name->bytes)};
}

Datagram BuildServerSay(const std::string& text) {
    return BuildTextLayout(KindServerSay, text);
}

std::optional<std::string> ParseServerSay(ByteSpan data) {
    auto text = ReadTextField(data, Message::ServerSay);
    if (!text) return std::nullopt;
    return TextFromWire(text->bytes);
}

Datagram BuildVoteOpen(const VoteOpenMsg& open) {
    Datagram out = KindAndByte(KindVoteOpen, open.initiator);
    PutU8(out, open.kind);
    PutU8(out, open.target);
    PutU8(out, open.eligible);
    return out;
}

std::optional<VoteOpenMsg> ParseVoteOpen(ByteSpan data) {
    if (!Fits(data, Message::VoteOpen)) return std::nullopt;
    return VoteOpenMsg{data[1], data[2], data[3], data[4]};
}

Datagram BuildVoteTally(const VoteTallyMsg& tally) {
    Datagram out = Begin(KindVoteTally);
    PutU8(out, tally.eligible);
    PutU8(out, tally.yes);
    PutU8(out, tally.no);
    return out;
}

std::optional<VoteTallyMsg> ParseVoteTally(ByteSpan data) {
    if (!Fits(data, Message::VoteTally)) return std::nullopt;
    return VoteTallyMsg{data[1], data[2], data[3]};
}

Datagram BuildVoteResult(const VoteResultMsg& result) {
    Datagram out = KindAndByte(KindVoteResult, result.initiator);
    PutU8(out, result.kind);
    PutU8(out, result.target);
    // 255 is -1 when read as a signed byte, which is how `ParseVoteResult` reads it. The struct's
    // `outcome` is not used when building.
    PutU8(out, result.passed ? 1 : 255);
    return out;
}

std::optional<VoteResultMsg> ParseVoteResult(ByteSpan data) {
    if (!Fits(data, Message::VoteResult)) return std::nullopt;
    // The outcome byte is signed: positive means passed.
    const int outcome = static_cast<std::int8_t>(data[4]);
    return VoteResultMsg{data[1], data[2], data[3], outcome > 0, outcome};
}

Datagram BuildVote(bool yes) {
    return KindAndByte(KindVote, yes ? 1 : 0);
}

// Unlike `BuildVote`, it does not reduce the choice to 0 or 1: a voter who sent 7 gets 7 back.
Datagram BuildVoteEcho(int choice) {
    return KindAndByte(KindVote, choice);
}

std::optional<int> ParseVote(ByteSpan data) {
    if (!Fits(data, Message::Vote)) return std::nullopt;
    return data[1];
}

Datagram BuildDifficultyChange(int difficulty) {
    return KindAndByte(KindDifficultyChange, difficulty);
}

// The byte is returned as sent, anywhere in 0..255, so the caller has to decide which values are
// difficulties.
std::optional<int> ParseDifficultyChange(ByteSpan data) {
    if (!Fits(data, Message::DifficultyChange)) return std::nullopt;
    return data[1];
}

Datagram BuildDetailsRequest() {
    Datagram out = Begin(KindDetailsRequest);
    // Zeros fill everything after the kind byte. `IsDetailsRequest` tests the size but not the
    // padding's content.
    out.resize(kDetailsRequestBytes, 0);
    return out;
}

bool IsDetailsRequest(ByteSpan data) {
    return Fits(data, Message::DetailsRequest);
}

Datagram BuildDetails(const DetailsMsg& details) {
    Datagram out = Begin(KindDetails);
    // The limits here are the same ones `ParseDetails` enforces, so both must change together. Two
    // empty texts still send their length bytes, for 3 bytes in all.
    PutSizedText(out, CutUtf8(details.name, kMaxServerNameBytes));
    PutSizedText(out, CutUtf8(details.description, kMaxDescriptionBytes));
    return out;
}

std::optional<DetailsMsg> ParseDetails(ByteSpan data) {
    if (!Fits(data, Message::Details)) return std::nullopt;
    // Shared by both reads and starting just past the kind byte. For the name "abc" the length is
    // at 1 and the text at 2 to 4, which leaves `at` at 5, the description's length byte. The name
    // must be read first, as only its length tells where the description starts.
    std::size_t at = 1;
    auto name = ReadSizedText(data, at, kMaxServerNameBytes);
    if (!name) return std::nullopt;
    auto description = ReadSizedText(data, at, kMaxDescriptionBytes);
    if (!description) return std::nullopt;
    return DetailsMsg{*name, *description};
}

Datagram BuildDisconnect() {
    return Begin(KindDisconnect);
}

bool IsDisconnect(ByteSpan data) {
    return Fits(data, Message::Disconnect);
}
