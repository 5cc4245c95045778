/*
 * Checks the replay encoding from both sides: a hand-built replay must come back equal after
 * encoding and decoding, and damaged bytes must be refused. Damage to the whole file also has to
 * give a fitting reason, and WithCrc refits the checksum where a check behind it is the one under
 * test. The frame stream is tried by itself as well, without the file around it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "client/replay/replay_format.h"

namespace {

// A small replay with every kind of frame record: quiet frames, held and released actions, a
// press the held bits do not show (a key pressed during a pause and still held), an Enter join.
Replay SampleReplay() {
    Replay replay;
    replay.version = "1.1.1.0";
    replay.startDifficulty = 1;
    replay.difficulty = 2;
    replay.deviceKinds = {1, 1, 2, 0};
    replay.joinFrames = {3, 40, -1, -1};
    // The product wraps at 32 bits, and the odd multiplier keeps the words distinct, so a word
    // lost or swapped in the encoding shows up in the comparison. The last word is then replaced
    // by 624.
    for (std::uint32_t word = 0; word < 625; ++word) replay.seedState.push_back(word * 2654435761u);
    replay.seedState.back() = 624;
    for (int f = 0; f < 300; ++f) {
        ReplayFrame frame;
        // Slot 0 changes every ten frames and slot 1 once, at frame 41, so the stream holds both
        // long unchanged stretches and changes.
        frame.held[0] = static_cast<std::uint8_t>((f / 10) % 2 ? 0x21 : 0x02);
        frame.held[1] = static_cast<std::uint8_t>(f > 40 ? 0x60 : 0);
        replay.frames.push_back(frame);
    }
    // A press is a bit held now but not in the frame before. Frame 0 has no frame before it and is
    // set by hand below. The special frames must be written after this loop, or it would overwrite
    // their presses.
    for (std::size_t f = 1; f < replay.frames.size(); ++f) {
        for (int s = 0; s < kReplaySlots; ++s) {
            replay.frames[f].pressed[s] = replay.frames[f].held[s] & ~replay.frames[f - 1].held[s];
        }
    }
    replay.frames[0].pressed[0] = replay.frames[0].held[0];
    replay.frames[3].events = kReplayEventEnterJoin;
    replay.frames[150].pressed[1] = 0x20;  // pressed again while held across a pause
    replay.frames[151].pressed[0] = 0;     // held through a pause: not pressed after it
    replay.result = {ReplayEndDefeat, 2, 57, 3, 1, 250, 0x0123456789ABCDEFull};
    return replay;
}

// Replaces the last four bytes with the CRC-32 of all bytes before them, low byte first. Altered
// bytes then pass the checksum and reach the checks after it. The input must hold at least four
// bytes, or the unsigned size would wrap.
std::string WithCrc(std::string bytes) {
    bytes.resize(bytes.size() - 4);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return bytes;
}

TEST(ReplayFileTest, ReadsBackWhatItWrote) {
    const Replay replay = SampleReplay();
    Replay read;
    std::string why;
    ASSERT_TRUE(DecodeReplay(EncodeReplay(replay), &read, &why)) << why;
    // Compares the whole replay, so the presses that cannot be derived from the held bits must
    // survive too.
    EXPECT_EQ(read, replay);
}

TEST(ReplayFileTest, DamagedFilesAreRefusedWithAReason) {
    const std::string good = EncodeReplay(SampleReplay());
    std::string flipped = good;
    // Flips a single bit in the middle and leaves the stored checksum as it was.
    flipped[good.size() / 2] ^= 0x10;
    std::string futureFormat = good;
    // The magic takes bytes 0 to 7, so the format number starts at byte 8.
    futureFormat[8] = 2;
    std::string badDifficulty = good;
    badDifficulty[8 + 2 + 1 + 7] = 9;  // after magic, format, version length and "1.1.1.0"
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The reasons also fix the order of the checks: a bad magic is reported before a bad checksum,
    // and a bad checksum before faults in the contents. In the last case the cut takes the old
    // checksum and 16 bytes of content, and WithCrc overwrites four more.
    const std::vector<Case> cases = {
        {"empty", "", "not a replay"},
        {"magic only", good.substr(0, 8), "not a replay"},
        {"other magic", "TNXRPLAY" + good.substr(8), "not a replay"},
        {"cut after the header", good.substr(0, 40), "checksum"},
        {"cut by one byte", good.substr(0, good.size() - 1), "checksum"},
        {"one byte changed", flipped, "checksum"},
        {"a newer format", WithCrc(futureFormat), "newer"},
        {"a difficulty no run has", WithCrc(badDifficulty), "values no run has"},
        {"cut, checksum made to fit", WithCrc(good.substr(0, good.size() - 20)), "incomplete"},
    };
    for (const Case& c : cases) {
        Replay read;
        std::string why;
        EXPECT_FALSE(DecodeReplay(c.bytes, &read, &why)) << c.what;
        // Looks for a part of the message only, so its wording may change around these key words.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(ReplayFileTest, MalformedInputStreamsAreRefused) {
    std::vector<ReplayFrame> frames(3);
    frames[1].held[2] = 0x05;
    frames[1].pressed[2] = 0x05;
    const std::string stream = EncodeReplayFrames(frames);
    std::vector<ReplayFrame> read;
    // The undamaged stream must decode first; otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(DecodeReplayFrames(stream, 3, &read));
    EXPECT_EQ(read, frames);
    // Streams with zero bytes are built with an explicit length, because a plain literal starting
    // with a zero byte would become an empty string.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"fewer frames than counted", stream.substr(0, stream.size() - 1)},
        {"bytes beyond the last frame", stream + std::string(1, '\0')},
        {"unknown flag bits", std::string(1, '\x40') + stream.substr(1)},
        {"a slot's byte missing", std::string("\x00\x04", 2)},
        {"pressed but not held", std::string("\x00\x01\x81\x02\x00", 5)},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(DecodeReplayFrames(bytes, 3, &read)) << what;
    }
}

}  // namespace
