/*
 * Resets the players and the map for another run, then chooses the scene: play when online,
 * otherwise the title or the difficulty screen.
 */
#include "client/frame_state.h"
#include "client/online_frame.h"
#include "client/sound_registry.h"
#include "game/player.h"
#include "game/player_table.h"
#include "world/map_draw.h"

void ResetRun(bool toTitle) {
    CloseOnlineMenuIfOpen();
    StopAllMusic();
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
    // Skips the easing from the last run's depth.
    map.drawCameraY = map.cameraY;
    frameState.runFrames = 0;
}
