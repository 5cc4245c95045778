/*
 * Turns a Replay into the bytes of its file and back. Encoding writes the header through Writer,
 * packs the per-frame input as changes from the frame before, compresses it, and ends with the
 * result and a checksum over all of it. Decoding checks from the outside in: magic, checksum,
 * format, field ranges, then inflation and the input stream, so that no size taken from the file
 * is used for the large buffers before it is bounded. Both directions must derive presses by the
 * same rule, or replays would drift from the recorded run.
 */
#include "client/replay/replay_format.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "kit/core/files.h"

namespace {

// The array also holds a terminating zero, which is not part of the file, hence the separate
// length of 8.
constexpr char kMagic[] = "TNXREPLY";
constexpr std::size_t kMagicBytes = 8;
constexpr std::size_t kMaxVersionBytes = 64;
constexpr std::uint8_t kChangedSlotBits = 0x0F;
constexpr std::uint8_t kKnownFlagBits = kChangedSlotBits | kReplayEventEnterJoin;
constexpr std::uint8_t kActionBits = 0x7F;
// Seven actions leave the top bit of a held byte free to serve as this marker.
constexpr std::uint8_t kPressedFollows = 0x80;
constexpr std::uint8_t kLastDifficulty = 3;
constexpr std::uint8_t kLastDeviceKind = 2;
constexpr std::uint8_t kLastEnd = ReplayEndClear;
// A frame's record is at most a flags byte and two bytes per slot.
constexpr std::size_t kMaxFrameBytes = 1 + 2 * kReplaySlots;
// The most bytes one packed byte can inflate to; it ties the output buffer to the data really
// present, not just to the claimed frame count.
constexpr std::size_t kMostInflation = 1032;
// Twice a busy ten hours of four players: anything bigger is not a replay. (The reader takes
// room for this many bytes, so it stays modest.)
constexpr std::size_t kMaxReplayBytes = 8u << 20;

class Writer {
  public:
    void U8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void U16(std::uint16_t value) { Little(value, 2); }
    void U32(std::uint32_t value) { Little(value, 4); }
    void I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    void U64(std::uint64_t value) { Little(value, 8); }
    void Bytes(const std::string& text) { bytes_ += text; }
    std::string& Text() { return bytes_; }

  private:
    // Shifts out the lowest byte first, so the file is the same whatever the machine's byte order:
    // 0x0102 as two bytes becomes 02 01.
    void Little(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::string bytes_;
};

// Reads fail from the first short read on and stay failed.
class Reader {
  public:
    Reader(const std::string& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64() { return Little(8); }
    std::string Bytes(std::size_t count) {
        if (!Has(count)) return {};
        std::string text = bytes_.substr(at_, count);
        at_ += count;
        return text;
    }
    // at_ never passes end_, so the subtraction cannot wrap. Nothing sets ok_ back to true, so
    // after one short read even a smaller one that would fit is refused.
    bool Has(std::size_t count) {
        if (end_ - at_ < count) ok_ = false;
        return ok_;
    }
    bool Ok() const { return ok_; }
    std::size_t At() const { return at_; }

  private:
    // A failed read gives 0 and does not advance, which lets callers read a run of fields and
    // check Ok once at the end.
    std::uint64_t Little(int count) {
        if (!Has(static_cast<std::size_t>(count))) return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            // The cast to an unsigned byte comes first because a char of 0x80 or more may be
            // negative and would smear ones over the higher bytes.
            value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[at_ + i])} << (8 * i);
        }
        at_ += static_cast<std::size_t>(count);
        return value;
    }
    // Only a reference: the string must outlive the reader.
    const std::string& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

std::uint32_t Crc(const std::string& bytes, std::size_t count) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(count)));
}

std::string Compress(const std::string& raw) {
    // The worst-case packed size goes in as the room available; compress2 replaces it with the
    // size used, to which the string is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
              Z_BEST_COMPRESSION);
    packed.resize(size);
    return packed;
}

// Inflates at most limit bytes; false when the data is not one whole zlib stream within it.
bool Inflate(const std::string& packed, std::size_t limit, std::string* raw) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    raw->assign(limit + 1, '\0');  // one spare byte: a stream that fills it is too long
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(raw->data());
    stream.avail_out = static_cast<uInt>(limit + 1);
    // All input and room are given at once, so a single call must reach the end of the stream.
    // Requiring avail_in to be 0 also turns away bytes trailing after it.
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0 && stream.total_out <= limit;
    raw->resize(stream.total_out);
    inflateEnd(&stream);
    return whole;
}

}  // namespace

// Writes each frame as its difference from the one before, starting from a frame with nothing
// held. The slot bytes are gathered apart because the flags byte precedes them but is complete
// only after the last slot.
std::string EncodeReplayFrames(const std::vector<ReplayFrame>& frames) {
    std::string stream;
    ReplayFrame before;
    for (const ReplayFrame& frame : frames) {
        std::uint8_t flags = frame.events & kReplayEventEnterJoin;
        std::string slots;
        for (int s = 0; s < kReplaySlots; ++s) {
            const std::uint8_t held = frame.held[s] & kActionBits;
            const std::uint8_t pressed = frame.pressed[s] & kActionBits;
            // The presses the decoder will work out by itself; only a differing set costs a second
            // byte.
            const std::uint8_t derived = held & ~before.held[s] & kActionBits;
            if (held == before.held[s] && pressed == derived) continue;
            flags |= static_cast<std::uint8_t>(1u << s);
            // An action let go and pressed again between two frames stays held, so nothing is
            // derived: with action 0 held before and now, and pressed, the bytes are 0x81 and
            // 0x01.
            slots.push_back(static_cast<char>(held | (pressed != derived ? kPressedFollows : 0)));
            if (pressed != derived) slots.push_back(static_cast<char>(pressed));
        }
        stream.push_back(static_cast<char>(flags));
        stream += slots;
        before = frame;
        // The decoder sees only the masked bits, so the next comparison must start from the same
        // ones.
        for (int s = 0; s < kReplaySlots; ++s) before.held[s] &= kActionBits;
    }
    return stream;
}

// Rebuilds exactly count frames, carrying each frame's held actions into the next. The caller
// bounds count, since room for that many frames is reserved before anything is read.
bool DecodeReplayFrames(const std::string& stream, std::uint32_t count,
                        std::vector<ReplayFrame>* frames) {
    frames->clear();
    frames->reserve(count);
    Reader in(stream, stream.size());
    ReplayFrame before;
    for (std::uint32_t f = 0; f < count; ++f) {
        const std::uint8_t flags = in.U8();
        if (!in.Ok() || (flags & ~kKnownFlagBits) != 0) return false;
        ReplayFrame frame;
        frame.events = flags & kReplayEventEnterJoin;
        for (int s = 0; s < kReplaySlots; ++s) {
            if ((flags & (1u << s)) == 0) {
                frame.held[s] = before.held[s];
                // Held actions that did not change contain no new press, so the flag bit alone
                // settles both fields.
                frame.pressed[s] = 0;
                continue;
            }
            const std::uint8_t held = in.U8();
            frame.held[s] = held & kActionBits;
            frame.pressed[s] = frame.held[s] & ~before.held[s] & kActionBits;
            if ((held & kPressedFollows) != 0) {
                const std::uint8_t pressed = in.U8();
                if ((pressed & ~frame.held[s]) != 0) return false;  // pressed is always held
                frame.pressed[s] = pressed;
            }
        }
        if (!in.Ok()) return false;
        frames->push_back(frame);
        before = frame;
    }
    // Bytes left over mean the stream and the frame count disagree.
    return in.At() == stream.size();
}

std::string EncodeReplay(const Replay& replay) {
    Writer out;
    out.Bytes(std::string(kMagic, kMagicBytes));
    out.U16(kReplayFormatCurrent);
    // Cut to the length the decoder accepts, which also fits the single length byte.
    const std::string version = replay.version.substr(0, kMaxVersionBytes);
    out.U8(static_cast<std::uint8_t>(version.size()));
    out.Bytes(version);
    out.U8(replay.startDifficulty);
    out.U8(replay.difficulty);
    for (std::uint8_t kind : replay.deviceKinds) out.U8(kind);
    for (std::int32_t frame : replay.joinFrames) out.I32(frame);
    out.U16(static_cast<std::uint16_t>(replay.seedState.size()));
    for (std::uint32_t word : replay.seedState) out.U32(word);
    const std::string packed = Compress(EncodeReplayFrames(replay.frames));
    out.U32(static_cast<std::uint32_t>(replay.frames.size()));
    out.U32(static_cast<std::uint32_t>(packed.size()));
    out.Bytes(packed);
    const ReplayResult& result = replay.result;
    out.U8(result.end);
    for (std::int32_t value :
         {result.players, result.depth, result.pickaxe, result.armour, result.frames}) {
        out.I32(value);
    }
    out.U64(result.mapHash);
    // The checksum is computed before U32 appends it, so it covers everything but itself.
    out.U32(Crc(out.Text(), out.Text().size()));
    return out.Text();
}

// Fills a local Replay and moves it out only after the last check, so on failure the caller's
// replay is untouched and why holds the reason.
bool DecodeReplay(const std::string& bytes, Replay* replay, std::string* why) {
    constexpr std::size_t kCrcBytes = 4;
    if (bytes.size() < kMagicBytes + kCrcBytes ||
        std::memcmp(bytes.data(), kMagic, kMagicBytes) != 0) {
        *why = "not a replay file";
        return false;
    }
    const std::size_t body = bytes.size() - kCrcBytes;
    Reader crcReader(bytes, bytes.size());
    crcReader.Bytes(body);
    if (crcReader.U32() != Crc(bytes, body)) {
        *why = "the file is damaged or cut short (its checksum does not match)";
        return false;
    }
    // Ending at body keeps the fields from running into the checksum.
    Reader in(bytes, body);
    in.Bytes(kMagicBytes);
    Replay read;
    read.format = in.U16();
    if (read.format != ReplayFormatFirst) {
        *why = "replay format " + std::to_string(read.format) + " is newer than this program reads";
        return false;
    }
    const std::uint8_t versionBytes = in.U8();
    if (versionBytes > kMaxVersionBytes) {
        *why = "the file's header holds values no run has";
        return false;
    }
    read.version = in.Bytes(versionBytes);
    read.startDifficulty = in.U8();
    read.difficulty = in.U8();
    for (std::uint8_t& kind : read.deviceKinds) kind = in.U8();
    for (std::int32_t& frame : read.joinFrames) frame = in.I32();
    read.seedState.resize(in.U16());
    for (std::uint32_t& word : read.seedState) word = in.U32();
    const std::uint32_t frameCount = in.U32();
    // Bytes compares the claimed length with what remains before copying, so an overlong one gives
    // an empty string and a failed reader, caught below.
    const std::string packed = in.Bytes(in.U32());
    ReplayResult& result = read.result;
    result.end = in.U8();
    for (std::int32_t* value :
         {&result.players, &result.depth, &result.pickaxe, &result.armour, &result.frames}) {
        *value = in.I32();
    }
    result.mapHash = in.U64();
    // Stopping short of body is refused as well, since every byte must belong to a field.
    if (!in.Ok() || in.At() != body) {
        *why = "the file's header or result is incomplete";
        return false;
    }
    // frameCount has to pass here before it sizes the inflation buffer and the frame list.
    bool fieldsSound = read.startDifficulty <= kLastDifficulty &&
                       read.difficulty <= kLastDifficulty && result.end <= kLastEnd &&
                       frameCount <= kReplayMaxFrames;
    for (std::uint8_t kind : read.deviceKinds) fieldsSound = fieldsSound && kind <= kLastDeviceKind;
    for (std::int32_t frame : read.joinFrames) {
        // Widened to 64 bits because against an unsigned 32-bit count, -1 (never joined) would
        // compare as 4,294,967,295 and fail.
        fieldsSound = fieldsSound && frame >= -1 && frame < static_cast<std::int64_t>(frameCount);
    }
    if (!fieldsSound) {
        *why = "the file's header holds values no run has";
        return false;
    }
    // The smaller of two bounds wins: 600 frames need at most 600 * 9 = 5,400 bytes, while 200
    // packed bytes would allow 207,432, so the room is 5,400.
    std::string stream;
    // zlib never packs more than about a thousand bytes into one, which bounds the room needed.
    const std::size_t room = std::min(static_cast<std::size_t>(frameCount) * kMaxFrameBytes,
                                      packed.size() * kMostInflation + kMostInflation);
    if (!Inflate(packed, room, &stream) || !DecodeReplayFrames(stream, frameCount, &read.frames)) {
        *why = "the file's input stream is damaged";
        return false;
    }
    *replay = std::move(read);
    return true;
}

// The size limit goes to the file read itself, ahead of any decoding. A refusal returns with why
// as ReadRegularFile left it; a missing file gets its text here.
bool ReadReplayFile(const std::string& path, Replay* replay, std::string* why) {
    std::string bytes;
    switch (ReadRegularFile(path, kMaxReplayBytes, &bytes, why)) {
        case ReadOutcome::Missing:
            *why = "no such file";
            return false;
        case ReadOutcome::Refused:
            return false;
        case ReadOutcome::Read:
            break;
    }
    return DecodeReplay(bytes, replay, why);
}
