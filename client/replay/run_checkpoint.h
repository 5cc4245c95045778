#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/base/frame_state.h"
#include "client/players/player.h"
// A whole offline run at one moment: the map (cells packed), every player, the frame state and
// the run generator. Put back, the run goes on exactly as it went on from that moment; the dust,
// pop-ups and sounds of the moment are not kept (they never change the run).

struct PlayerCheckpoint {
    ObjectMotion motion;
    CharVitals vitals;
    PlayerRunState state;
};

struct RunCheckpoint {
    std::string packedCells;  // cells, damage, light and band flags, zlib-compressed
    struct MapValues {
        int explosionMode = 0;
        std::uint8_t remoteHitMode = 0;
        double spawnX = 0, spawnY = 0;
        int nextBaseRow = 0, nextFeatureRow = 0;
        int reachedRow = -1;
        double deepestY = 0, cameraY = 0;
        std::uint8_t lastBroken = 0;
        int endDepth = 0;
        int difficulty = 1;
        bool generates = true;
        int shineFrame = 0;
        double drawCameraX = 0, drawCameraY = 0;
    } map;
    std::vector<std::uint32_t> generationState;
    std::vector<PlayerCheckpoint> players;
    FrameState frame;
    std::vector<std::uint32_t> randState;

    // Bytes the checkpoint holds, for the memory figures.
    std::size_t Bytes() const;
};

RunCheckpoint TakeRunCheckpoint();
// Puts the run back as it was; the program's own frame fields (quit asked, the debug overlay,
// the measured rate, the loop count, the notice line) stay as they are.
void RestoreRunCheckpoint(const RunCheckpoint& checkpoint);
