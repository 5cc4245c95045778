/*
 * Closes the old run, resets the players and the map, then clears the frame state's leftovers of
 * that run.
 */
#include "client/run/run_reset.h"

#include "client/base/frame_state.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/replay/replay_recorder.h"
#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"

void ResetRun(bool toTitle) {
    // Has to come first: finishing a recording reads the players and the map, which are reset
    // below.
    FinishRecordingOnReset();
    FadeOutAllMusic();
    for (CPlayer* player : players) {
        if (player) player->Reset();
    }
    if (frameState.onlineActive) {
        map.ClearMap();
        ChangeScene(ScenePlay);
    } else {
        map.NewMap();
        ChangeScene(toTitle ? SceneTitle : SceneDifficultySelect);
    }
    // Jumps there, so the view doesn't glide from the old depth.
    map.drawCameraY = map.cameraY;
    frameState.runFrames = 0;
    frameState.runResultRecorded = false;
    frameState.defeatCause = HurtNone;
    frameState.endedByRestartVote = false;
    frameState.hintFrames = 0;
}
