#pragma once
#include <cstdint>
#include <vector>

#include "client/replay/replay_format.h"
#include "common/asset_names.h"
// The ghost: with the ghost switched on in the settings, the best recorded run of the difficulty
// (the best ranking line that has a replay) runs beside a new local run as a translucent miner
// that touches nothing, with a marker of how far ahead or behind it is while it is out of sight.
//
// Its path is found as the new run's play begins: the replay is simulated out of sight (no
// drawing, no sound, nothing saved) keeping every frame's pose of its deepest player, then the new
// run is built again from its own recording so far (its generator state and its actions), so it
// goes on exactly as it would have without the ghost.

// One frame of the ghost: the track holds one for each frame the world ran since play began.
struct GhostFrame {
    float x = 0, y = 0;            // the miner's position in the world
    std::int32_t reachedRow = -1;  // the deepest row the ghost's run had reached
    std::int16_t swingDegrees = 0;
    std::uint8_t sprite = 0;  // index into GhostTrack::sprites
    std::uint8_t flags = 0;   // kGhostFaceLeft, kGhostSwinging
};
constexpr std::uint8_t kGhostFaceLeft = 1;
constexpr std::uint8_t kGhostSwinging = 2;

struct GhostTrack {
    std::vector<const SubImage*> sprites;  // the pictures the frames name
    std::vector<GhostFrame> frames;        // from run frame 0 to the end of the ghost's play
    std::int32_t finalRow = -1;            // the deepest row of the whole run
};

// Simulates the replay out of sight and returns the path of its deepest player; empty when the
// replay's generator state is damaged. The run in progress is lost: PrepareGhost builds it again.
GhostTrack SimulateGhostTrack(const Replay& replay);

// The ghost of the run being played: FollowGhost (ghost_track.cpp) writes it, the drawing reads
// it through the three functions below (ghost_state.cpp), so drawing never reaches the simulation.
struct GhostState {
    bool prepared = false;  // this run's play has asked for its ghost already
    bool active = false;
    int playStart = 0;  // frameState.worldFrames at the first frame of the run's play
    Replay replay;      // the replay the track was simulated from, so a later run reuses it
    GhostTrack track;
};
extern GhostState ghostState;

// After each frame of the scene machine: at the start of a local run's play, prepares the ghost;
// at the difficulty screen, online or with the setting off, lets it go.
void FollowGhost();
// The ghost has a path for the run being played, and that path.
bool GhostActive();
const GhostTrack& CurrentGhostTrack();
// The index into the track of the frame being played.
int GhostFrameNow();

// The translucent miner at the run's frame, drawn behind the players.
void DrawGhost();
// While the ghost is out of sight or has finished: its lead in metres, in the bottom-left corner.
void DrawGhostMarker();
