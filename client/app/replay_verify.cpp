/*
 * Replays a recorded run through the same scene machine that live play uses and compares the
 * result with the recorded one. BeginReplaySimulation has to succeed before StepReplayFrame is
 * called, since it sets the generator, the run and the replay input that each step builds on.
 * VerifyReplay does the whole job for one file; the smaller steps also serve callers that watch or
 * export a replay.
 */
#include "client/app/replay_verify.h"

#include <cinttypes>
#include <cstdio>

#include "client/app/scene_machine.h"
#include "client/base/frame_state.h"
#include "client/replay/replay_format.h"
#include "client/replay/replay_playback.h"
#include "client/replay/run_result.h"
#include "client/run/run_reset.h"
#include "common/text_utils.h"
#include "common/version.h"
#include "kit/core/random.h"

namespace {

std::string Describe(const ReplayResult& result) {
    // result.end indexes this table, so its order must follow the values of the ReplayEnd
    // constants.
    static const char* const kEnds[] = {"left", "defeat", "clear"};
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s, %d player(s), depth %d, pickaxe %d, armour %d, %d frames, map %016" PRIx64,
                  kEnds[result.end], result.players, result.depth, result.pickaxe, result.armour,
                  result.frames, result.mapHash);
    return text;
}

}  // namespace

bool BeginReplaySimulation(const Replay& replay) {
    // Comes first, so that a refused state leaves the current run untouched, and so that ResetRun
    // starts from the recorded generator.
    if (!RestoreRandState(replay.seedState)) return false;
    // Both are cleared because RunSceneMachine copies the request into the state at the end of a
    // frame: a leftover request would pause the replay from its second frame.
    frameState.pauseState = frameState.pauseRequest = PauseNone;
    ResetRun(false);
    StartReplayInput(replay);
    return true;
}

void StepReplayFrame(const Replay& replay, std::size_t frame, bool draw) {
    UseReplayFrame(replay.frames[frame]);
    RunSceneMachine(draw);
}

ReplayResult SimulatedResult() {
    // Scenes other than clear and defeat count as left, so a replay that stops in mid-play gets
    // that end.
    const std::uint8_t end = frameState.scene == SceneClear    ? ReplayEndClear
                             : frameState.scene == SceneDefeat ? ReplayEndDefeat
                                                               : ReplayEndLeft;
    return GatherRunResult(end);
}

bool BeginReplayFile(const std::string& path, Replay* replay) {
    std::string why;
    if (!ReadReplayFile(path, replay, &why)) {
        std::fprintf(stderr, "%s: not a replay this program can read: %s\n", path.c_str(),
                     why.c_str());
        return false;
    }
    if (!BeginReplaySimulation(*replay)) {
        std::fprintf(stderr,
                     "%s: not a replay this program can read: its generator state is damaged\n",
                     path.c_str());
        return false;
    }
    return true;
}

int VerifyReplay(const std::string& path) {
    Replay replay;
    if (!BeginReplayFile(path, &replay)) return kReplayUnreadable;
    {
        // Nobody watches a proof: no sound, no shaken pad, no hint.
        const COffstageScope offstage;
        for (std::size_t frame = 0; frame < replay.frames.size(); ++frame) {
            StepReplayFrame(replay, frame, false);
        }
    }
    StopReplayInput();
    const ReplayResult simulated = SimulatedResult();
    std::printf("recorded:  %s\nsimulated: %s\n", Describe(replay.result).c_str(),
                Describe(simulated).c_str());
    if (simulated == replay.result) {
        std::printf("%s: the replay is proved\n", path.c_str());
        return kReplayMatches;
    }
    // The version matters only after a mismatch: a replay from another version that still reaches
    // its result has already returned as proved.
    if (replay.version != VersionString()) {
        std::printf("%s: recorded by Tarnox %s, whose rules Tarnox %s no longer reproduces\n",
                    path.c_str(), PrintableText(replay.version).c_str(), VersionString().c_str());
    } else {
        std::printf("%s: the simulation does not reach the recorded result\n", path.c_str());
    }
    return kReplayDiffers;
}
