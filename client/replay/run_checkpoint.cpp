/*
 * Copies a run out of the global map, player table, frame state and random generator, and later
 * writes it back over them. The large map arrays go through zlib; everything else is held by
 * value. Packing and unpacking walk the same four arrays in the same order, and the single map
 * values are listed once in each direction, so a new piece of run state has to be added on both
 * sides.
 */
#include "client/replay/run_checkpoint.h"

#include <zlib.h>

#include <cstring>

#include "client/players/player_table.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "kit/core/random.h"

namespace {

// The map's arrays side by side, as the checkpoint packs them.
constexpr std::size_t kCellBytes = sizeof map.cells;
constexpr std::size_t kDamageBytes = sizeof map.damage;
constexpr std::size_t kLightBytes = sizeof map.light;
constexpr std::size_t kBandBytes = sizeof map.bandLoaded;
// Both the size of the raw buffer and the size an unpacked checkpoint must have.
constexpr std::size_t kMapBytes = kCellBytes + kDamageBytes + kLightBytes + kBandBytes;

std::string PackCells() {
    std::string raw(kMapBytes, '\0');
    char* at = raw.data();
    for (auto [from, count] : {std::pair<const void*, std::size_t>{map.cells, kCellBytes},
                               {map.damage, kDamageBytes},
                               {map.light, kLightBytes},
                               {map.bandLoaded, kBandBytes}}) {
        std::memcpy(at, from, count);
        at += count;
    }
    // The fastest level: the arrays are mostly runs of one value, and a checkpoint is taken
    // while the viewer plays.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    // Sized for zlib's worst case; compress2 then sets size to the bytes really written, and the
    // string is cut to that.
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
              Z_BEST_SPEED);
    packed.resize(size);
    // Asks for the worst-case slack back, which could otherwise outweigh the packed data in every
    // checkpoint kept.
    packed.shrink_to_fit();
    return packed;
}

void UnpackCells(const std::string& packed) {
    std::string raw(kMapBytes, '\0');
    // Goes in as the room available and comes back as the bytes written, so the comparison with
    // kMapBytes also catches data that is valid but too short. Unpacking into raw first means a
    // failure never leaves the map half overwritten.
    uLongf size = static_cast<uLongf>(raw.size());
    // The bytes were packed by this program moments ago; anything else leaves the map as it is.
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                   reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        size != kMapBytes) {
        return;
    }
    const char* at = raw.data();
    for (auto [to, count] : {std::pair<void*, std::size_t>{map.cells, kCellBytes},
                             {map.damage, kDamageBytes},
                             {map.light, kLightBytes},
                             {map.bandLoaded, kBandBytes}}) {
        std::memcpy(to, at, count);
        at += count;
    }
}

}  // namespace

// Counts capacity rather than size, since reserved room takes memory too: a generationState with
// room for 100 words adds 400 bytes.
std::size_t RunCheckpoint::Bytes() const {
    return sizeof *this + packedCells.capacity() +
           generationState.capacity() * sizeof(std::uint32_t) +
           players.capacity() * sizeof(PlayerCheckpoint) +
           randState.capacity() * sizeof(std::uint32_t);
}

RunCheckpoint TakeRunCheckpoint() {
    RunCheckpoint checkpoint;
    checkpoint.packedCells = PackCells();
    // Filled by position, so the order must match the declaration of MapValues. Neighbours such as
    // nextFeatureRow and reachedRow are both int, and swapping them would still compile.
    checkpoint.map = {map.explosionMode, map.remoteHitMode,  map.spawnX,      map.spawnY,
                      map.nextBaseRow,   map.nextFeatureRow, map.reachedRow,  map.deepestY,
                      map.cameraY,       map.lastBroken,     map.endDepth,    map.difficulty,
                      map.generates,     map.shineFrame,     map.drawCameraX, map.drawCameraY};
    checkpoint.generationState = map.generationState;
    for (const CPlayer* player : players) {
        if (!player) continue;
        // The same player three times: each copy keeps only the base part its field is typed as,
        // motion, vitals or run state. The index inside the state later finds the player again.
        checkpoint.players.push_back({*player, *player, *player});
    }
    checkpoint.frame = frameState;
    checkpoint.randState = SaveRandState();
    return checkpoint;
}

void RestoreRunCheckpoint(const RunCheckpoint& checkpoint) {
    UnpackCells(checkpoint.packedCells);
    const RunCheckpoint::MapValues& values = checkpoint.map;
    map.explosionMode = values.explosionMode;
    map.remoteHitMode = values.remoteHitMode;
    map.spawnX = values.spawnX;
    map.spawnY = values.spawnY;
    map.nextBaseRow = values.nextBaseRow;
    map.nextFeatureRow = values.nextFeatureRow;
    map.reachedRow = values.reachedRow;
    map.deepestY = values.deepestY;
    map.cameraY = values.cameraY;
    map.lastBroken = values.lastBroken;
    map.endDepth = values.endDepth;
    map.difficulty = values.difficulty;
    map.generates = values.generates;
    map.shineFrame = values.shineFrame;
    map.drawCameraX = values.drawCameraX;
    map.drawCameraY = values.drawCameraY;
    map.generationState = checkpoint.generationState;
    for (const PlayerCheckpoint& saved : checkpoint.players) {
        // Matched by the saved index, not by position in the vector, because empty slots were
        // skipped when saving. A slot that is empty now is passed over.
        CPlayer* player = PlayerAt(saved.state.index);
        if (!player) continue;
        // Assigning through a base reference writes just that part of the player; whatever else
        // CPlayer holds stays as it is.
        static_cast<ObjectMotion&>(*player) = saved.motion;
        static_cast<CharVitals&>(*player) = saved.vitals;
        static_cast<PlayerRunState&>(*player) = saved.state;
    }
    // The whole frame state is replaced below, so the program's own fields are set aside first and
    // put back after. With loopCounter at 5000 now and 1200 in the checkpoint, it stays 5000.
    const FrameState program = frameState;
    frameState = checkpoint.frame;
    frameState.quitRequested = program.quitRequested;
    frameState.debugOverlayOn = program.debugOverlayOn;
    frameState.measuredFps = program.measuredFps;
    frameState.loopCounter = program.loopCounter;
    frameState.offstageRun = program.offstageRun;  // how the run is simulated now, not then
    // A notice (a screenshot saved, a file not saved) is about the program, not the run.
    frameState.noticeFrames = program.noticeFrames;
    frameState.noticeText = program.noticeText;
    RestoreRandState(checkpoint.randState);
    // Effects still alive belong to the moment being left, not to the one restored.
    ReleaseEffects();
}
