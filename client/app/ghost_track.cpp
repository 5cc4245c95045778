// The ghost's path: simulated out of sight when a run's play begins, kept while the same best
// replay stays the best.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "client/app/ghost.h"
#include "client/app/replay_verify.h"
#include "client/base/frame_state.h"
#include "client/base/game_settings.h"
#include "client/input/input.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/ranking/ranked_replays.h"
#include "client/ranking/ranking.h"
#include "client/replay/replay_playback.h"
#include "client/replay/replay_recorder.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "kit/core/error_log.h"
#include "kit/core/random.h"

namespace {

std::uint8_t SpriteIndex(GhostTrack& track, const SubImage* sprite) {
    auto found = std::find(track.sprites.begin(), track.sprites.end(), sprite);
    if (found == track.sprites.end()) {
        track.sprites.push_back(sprite);
        found = track.sprites.end() - 1;
    }
    return static_cast<std::uint8_t>(found - track.sprites.begin());
}

GhostFrame FrameOf(CPlayer& player, GhostTrack& track) {
    const MinerPose pose = player.Pose();
    GhostFrame frame;
    frame.x = static_cast<float>(player.x);
    frame.y = static_cast<float>(player.y);
    frame.reachedRow = map.reachedRow;
    frame.swingDegrees = static_cast<std::int16_t>(std::lround(pose.swingDegrees));
    frame.sprite = SpriteIndex(track, pose.sprite);
    frame.flags = static_cast<std::uint8_t>((pose.faceLeft ? kGhostFaceLeft : 0) |
                                            (pose.swinging ? kGhostSwinging : 0));
    return frame;
}

// Frame n of a slot's path is its pose n frames after the play began; before the slot joined, it
// stands where it joined.
void Keep(std::vector<GhostFrame>& path, std::size_t at, GhostFrame frame) {
    const GhostFrame standing = path.empty() ? frame : path.back();  // a copy: resize may move
    path.resize(at, standing);
    path.push_back(frame);
}

// The live run's keys and pads read as untouched while another run is simulated, and come back
// as they were.
struct QuietKeys {
    decltype(keyHold) keys = keyHold;
    decltype(padHold) pads = padHold;
    QuietKeys() {
        keyHold.fill(0);
        for (auto& pad : padHold) pad.fill(0);
    }
    ~QuietKeys() {
        keyHold = keys;
        padHold = pads;
    }
};

// The players' ages (frames lived, which only their labels' hop shows), put back after the
// simulations lived through other frames.
std::vector<int> ActorAges() {
    std::vector<int> ages;
    for (const CObject* actor : actors) ages.push_back(actor->age);
    return ages;
}

void RestoreActorAges(const std::vector<int>& ages) {
    for (std::size_t i = 0; i < ages.size() && i < actors.size(); ++i) actors[i]->age = ages[i];
}

// Builds the run in progress again from its own recording: its generator state, then every
// recorded frame's actions through the game's own frame.
void Rebuild(const Replay& recording) {
    BeginReplaySimulation(recording);
    for (std::size_t frame = 0; frame < recording.frames.size(); ++frame) {
        StepReplayFrame(recording, frame, false);
    }
    StopReplayInput();
}

bool PrepareGhost() {
    if (map.difficulty < 0 || map.difficulty >= kRankDifficulties) return false;
    Replay best;
    if (!BestRankedReplay(map.difficulty, rankTables[map.difficulty].records, &best)) return false;
    if (best == ghostState.replay && !ghostState.track.frames.empty()) return true;
    std::optional<Replay> recording = TakeRecording();
    if (!recording) return false;  // without its recording the run could not be built again
    const std::vector<std::uint32_t> runState = SaveRandState();
    const std::vector<std::uint32_t> cosmeticState = SaveCosmeticRandState();
    const FrameState before = frameState;
    const std::vector<int> ages = ActorAges();
    {
        QuietKeys quiet;
        frameState.offstageRun = true;
        ghostState.track = SimulateGhostTrack(best);
        ReleaseEffects();  // the ghost's dust and pop-ups stay with the ghost
        RestoreCosmeticRandState(cosmeticState);
        Rebuild(*recording);
    }
    frameState = before;
    RestoreActorAges(ages);
    RestoreCosmeticRandState(cosmeticState);
    ResumeRecording(std::move(*recording));
    if (SaveRandState() != runState) {
        ErrorLogAdd("ghost: the run built again does not draw the same numbers as before");
    }
    ghostState.replay = std::move(best);
    return !ghostState.track.frames.empty();
}

}  // namespace

GhostTrack SimulateGhostTrack(const Replay& replay) {
    GhostTrack track;
    if (!BeginReplaySimulation(replay)) return track;
    std::array<std::vector<GhostFrame>, kReplaySlots> paths;
    std::optional<int> playStart;
    for (std::size_t frame = 0; frame < replay.frames.size(); ++frame) {
        StepReplayFrame(replay, frame, false);
        if (frameState.scene != ScenePlay) {
            if (frameState.scene == SceneDefeat || frameState.scene == SceneClear) break;
            continue;
        }
        if (!playStart) playStart = frameState.worldFrames;
        const auto at = static_cast<std::size_t>(frameState.worldFrames - *playStart);
        for (int slot = 0; slot < kReplaySlots; ++slot) {
            CPlayer* player = PlayerAt(slot);
            if (player && player->joined) Keep(paths[slot], at, FrameOf(*player, track));
        }
    }
    StopReplayInput();
    track.finalRow = map.reachedRow;
    // The player who went deepest made the run's depth, the figure its ranking line is ranked by.
    int deepest = -1;
    for (int slot = 0; slot < kReplaySlots; ++slot) {
        const CPlayer* player = PlayerAt(slot);
        if (!player || paths[slot].empty()) continue;
        if (deepest < 0 || player->deepestRow > PlayerAt(deepest)->deepestRow) deepest = slot;
    }
    if (deepest >= 0) track.frames = std::move(paths[deepest]);
    return track;
}

void FollowGhost() {
    const bool localRun = gameSettings.ghostOn && !frameState.onlineActive &&
                          !ReplayedActionsInUse() && frameState.scene != SceneTitle &&
                          frameState.scene != SceneDifficultySelect;
    if (!localRun) {
        ghostState.prepared = ghostState.active = false;
        return;
    }
    if (frameState.scene != ScenePlay || ghostState.prepared) return;
    ghostState.prepared = true;
    ghostState.playStart = frameState.worldFrames;
    ghostState.active = PrepareGhost();
}
