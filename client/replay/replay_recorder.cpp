/*
 * Keeps the run in progress in one slot and moves it to a second when it ends with a joined
 * player. RecordFrameStart opens the recording on the difficulty screen and appends one frame of
 * actions; RecordEnterJoin and RecordFrameEnd then refer to the newest frame, so they have to
 * follow it. The finished slot holds a single replay, and a later one replaces it if nobody has
 * collected it.
 */
#include "client/replay/replay_recorder.h"

#include <optional>

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/replay/run_result.h"
#include "client/world/map_draw.h"
#include "common/version.h"

namespace {

std::optional<Replay> recording;
std::optional<Replay> finished;

bool AnyoneJoined(const Replay& replay) {
    for (std::int32_t frame : replay.joinFrames) {
        if (frame >= 0) return true;
    }
    return false;
}

void Begin() {
    Replay replay;
    replay.version = VersionString();
    replay.startDifficulty = static_cast<std::uint8_t>(map.difficulty);
    // Copied as the recording opens, so that playback can start from the same generator state.
    replay.seedState = map.generationState;
    for (int slot = 0; slot < kReplaySlots; ++slot) {
        replay.deviceKinds[slot] = static_cast<std::uint8_t>(DeviceOf(slot)->kind);
    }
    recording = std::move(replay);
}

ReplayFrame SampleActions() {
    ReplayFrame frame;
    for (int slot = 0; slot < kReplaySlots; ++slot) {
        for (int action = 0; action < kReplayActions; ++action) {
            const int counter = ActionState(DeviceOf(slot), action);
            const auto bit = static_cast<std::uint8_t>(1u << action);
            // A counter of 1 sets both masks, 5 sets only held and 0 sets neither, so playback can
            // tell a new press from a key kept down.
            if (counter != 0) frame.held[slot] |= bit;
            if (counter == 1) frame.pressed[slot] |= bit;
        }
    }
    return frame;
}

void Finish(std::uint8_t end) {
    if (AnyoneJoined(*recording)) {
        // Read at the end as well as in Begin, since the difficulty can change on the screen where
        // the recording starts.
        recording->difficulty = static_cast<std::uint8_t>(map.difficulty);
        recording->result = GatherRunResult(end);
        finished = std::move(recording);
    }
    // Needed after the move too: a moved-from optional still counts as holding a value.
    recording.reset();
}

bool RunScene(int scene) {
    return scene == SceneDifficultySelect || scene == ScenePlay || scene == SceneDefeat ||
           scene == SceneClear;
}

}  // namespace

void RecordFrameStart() {
    if (frameState.onlineActive || ReplayedActionsInUse()) {
        recording.reset();
        return;
    }
    // Returns before sampling but keeps the recording, which goes on after the pause.
    if (frameState.pauseState != PauseNone) return;
    if (!recording && frameState.scene == SceneDifficultySelect) Begin();
    if (!recording) return;
    // Beyond the longest replay a reader takes, the run is no longer recorded.
    if (recording->frames.size() >= kReplayMaxFrames) {
        recording.reset();
        return;
    }
    recording->frames.push_back(SampleActions());
}

void RecordEnterJoin() {
    if (recording && !recording->frames.empty()) {
        recording->frames.back().events |= kReplayEventEnterJoin;
    }
}

void RecordFrameEnd() {
    if (!recording) return;
    // The index of the newest frame: with 120 frames recorded it is 119.
    const auto frame = static_cast<std::int32_t>(recording->frames.size()) - 1;
    for (int slot = 0; slot < kReplaySlots; ++slot) {
        const CPlayer* player = PlayerAt(slot);
        // Only a slot still negative is filled, so the first join stays.
        if (player && player->joined && recording->joinFrames[slot] < 0) {
            recording->joinFrames[slot] = frame;
        }
    }
    // Tested before the scene, so a run with a stored result ends as cleared or defeated, not as
    // left.
    if (frameState.runResultRecorded) {
        Finish(frameState.scene == SceneClear ? ReplayEndClear : ReplayEndDefeat);
    } else if (!RunScene(frameState.scene)) {
        Finish(ReplayEndLeft);
    }
}

void FinishRecordingOnReset() {
    if (recording) Finish(ReplayEndLeft);
}

std::optional<Replay> TakeRecording() {
    std::optional<Replay> taken = std::move(recording);
    recording.reset();
    return taken;
}

void ResumeRecording(Replay taken) {
    recording = std::move(taken);
}

bool TakeFinishedReplay(Replay* replay) {
    if (!finished) return false;
    *replay = std::move(*finished);
    finished.reset();
    return true;
}
