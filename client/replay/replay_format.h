#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
// A recorded run as a file of our own: everything needed to simulate the run again (the program
// version, the difficulties, the run generator's state, each device slot's actions per frame)
// and the result it reached, so a later simulation can be checked against it.
//
// Layout, little-endian throughout:
//   "TNXREPLY"                                 magic, 8 bytes
//   u16 format version                         ReplayFormatVersion
//   u8 n, n bytes                              program version text ("1.1.1.0")
//   u8 starting difficulty, u8 difficulty      at the first recorded frame, and as ranked
//   4 x u8 device kind                         per device slot (DeviceKind)
//   4 x i32 join frame                         per player slot, -1 when the player never joined
//   u16 n, n x u32                             the run generator's state before the map was made
//   u32 frames, u32 n, n bytes                 the input stream, zlib-compressed (below)
//   u8 end, 5 x i32, u64                       result: how it ended, players, depth, pickaxe,
//                                              armour, frames as ranked, hash of the final map
//   u32                                        CRC-32 of every byte before it
//
// The input stream holds one record per frame: a byte of flags (bits 0..3: the slot's actions
// changed, bit 4: Enter joined the first keyboard player), then for each changed slot in order a
// byte of the actions held (bits 0..6) whose bit 7 says a byte of the actions pressed this frame
// follows. Without it, pressed means held now and not in the frame before.

// Append only: a new layout gets a new number below the others, and readers keep reading the old.
enum ReplayFormatVersion : std::uint16_t {
    ReplayFormatFirst = 1,  // the layout above
};
constexpr std::uint16_t kReplayFormatCurrent = ReplayFormatFirst;

constexpr int kReplaySlots = 4;
constexpr int kReplayActions = 7;  // Up .. Bomb; Pause only stops the world, which is not recorded
// Ten hours at 60 frames a second: a longer stream is taken for a damaged file.
constexpr std::uint32_t kReplayMaxFrames = 60u * 60u * 60u * 10u;

enum ReplayEnd : std::uint8_t { ReplayEndLeft = 0, ReplayEndDefeat = 1, ReplayEndClear = 2 };
constexpr std::uint8_t kReplayEventEnterJoin = 1u << 4;

struct ReplayFrame {
    std::array<std::uint8_t, kReplaySlots> held{};     // bit a: action a held
    std::array<std::uint8_t, kReplaySlots> pressed{};  // bit a: action a pressed this frame
    std::uint8_t events = 0;                           // kReplayEvent... bits
    bool operator==(const ReplayFrame&) const = default;
};

struct ReplayResult {
    std::uint8_t end = ReplayEndLeft;
    std::int32_t players = 0;
    std::int32_t depth = 0;
    std::int32_t pickaxe = 0;
    std::int32_t armour = 0;
    std::int32_t frames = 0;  // the run's own frame count, as its ranking line has it
    std::uint64_t mapHash = 0;
    bool operator==(const ReplayResult&) const = default;
};

struct Replay {
    std::uint16_t format = kReplayFormatCurrent;
    std::string version;
    std::uint8_t startDifficulty = 1;
    std::uint8_t difficulty = 1;
    std::array<std::uint8_t, kReplaySlots> deviceKinds{};
    std::array<std::int32_t, kReplaySlots> joinFrames{-1, -1, -1, -1};
    std::vector<std::uint32_t> seedState;
    std::vector<ReplayFrame> frames;
    ReplayResult result;
    bool operator==(const Replay&) const = default;
};

// The file's bytes.
std::string EncodeReplay(const Replay& replay);
// Reads a file's bytes; false with the reason in why when they are not a whole, sound replay.
bool DecodeReplay(const std::string& bytes, Replay* replay, std::string* why);

// Reads and checks a replay file; false with a reason a person can read.
bool ReadReplayFile(const std::string& path, Replay* replay, std::string* why);

// The input stream alone, uncompressed.
std::string EncodeReplayFrames(const std::vector<ReplayFrame>& frames);
bool DecodeReplayFrames(const std::string& stream, std::uint32_t count,
                        std::vector<ReplayFrame>* frames);
