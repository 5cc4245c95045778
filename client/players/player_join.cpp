#include "client/base/frame_state.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"
#include "common/asset_names.h"

namespace {

// Once the view has moved this far down, the run is under way and a newcomer starts beside the
// deepest living player instead of at the spawn point.
constexpr double kRunMovedOnCameraY = -140;
constexpr int kJoinVibrationPower = 400;
constexpr int kJoinVibrationMs = 500;

// The joined, living player who has reached the deepest row; the first one on a tie.
CPlayer* DeepestLivingPlayer() {
    CPlayer* deepest = nullptr;
    for (CPlayer* player : players) {
        if (!player || !player->joined || player->dead || player->reachedEnd) continue;
        if (!deepest || player->deepestRow > deepest->deepestRow) deepest = player;
    }
    return deepest;
}

}  // namespace

void CPlayer::Join() {
    if (frameState.scene == SceneDifficultySelect) {
        ChangeScene(ScenePlay);
    } else if (frameState.scene != ScenePlay) {
        return;
    }
    if (map.drawCameraY >= kRunMovedOnCameraY) {
        const CPlayer* beside = DeepestLivingPlayer();
        if (!beside) return;
        dead = 1;
        Revive(beside->checkpointX, beside->checkpointY);
    }
    PlaySoundAt(kSeJoin, x, y, 1.0, 1.0, 0);
    hp = maxHp;
    joined = true;
    Vibrate(kJoinVibrationPower, kJoinVibrationMs);
}
