/*
 * Brings players back or heals them, and decides how a run stands. ReviveAll passes one spot to
 * each player in the table: Revive moves the dead there with a third of their health, while the
 * living stay where they are and gain that third.
 */
#include <algorithm>
#include <cmath>

#include "client/base/frame_state.h"
#include "client/base/resources.h"
#include "client/players/map_cells.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/world/dup_anim.h"
#include "client/world/object_lists.h"
#include "common/asset_names.h"
#include "world/map.h"

namespace {

// A heal gives back a third of the maximum health, with at least this much safety.
constexpr double kHealShare = 3;
constexpr int kHealInvulnerable = 60;
constexpr double kHealAnimScale = 0.5;
constexpr double kHealAnimLift = -32;
constexpr int kReviveVibrationPower = 400;
constexpr int kReviveVibrationMs = 1000;

}  // namespace

void CPlayer::Revive(double atX, double atY) {
    auto* glow = new CDupAnim(this, GuiImage(kAnimHeal.image), kAnimHeal.columns, kAnimHeal.rows,
                              kAnimHeal.frameTicks);
    glow->scale = kHealAnimScale;
    glow->yOffset = kHealAnimLift;
    AddEffect(glow);

    const double share = maxHp / kHealShare;
    if (!dead) {
        if (joined) PopHp(-share);
        hp = std::min(hp + share, maxHp);
        // Taking the larger value keeps a longer protection that is already running.
        invulnerable = std::max(invulnerable, kHealInvulnerable);
        return;
    }
    checkpointX = CellCentreOfPixel(atX);
    checkpointY = CellCentreOfPixel(atY);
    x = checkpointX;
    y = checkpointY;
    vx = vy = 0;
    dead = 0;
    gibbed = 0;
    respawnBlink = kFreshStartFrames;
    invulnerable = kFreshStartFrames;
    // Set rather than added, because health may be far below zero: from -300 of a maximum of 300,
    // adding 100 would still leave -200.
    hp = share;
    ReportDepth(y);
    Vibrate(kReviveVibrationPower, kReviveVibrationMs);
}

void ReviveAll(double x, double y) {
    for (CPlayer* player : players) {
        if (player) player->Revive(x, y);
    }
}

// The first player in table order who has reached the end or is still in play settles the answer;
// if nobody does, it is a defeat. EndOfWorld, Defeat and BreakBody set their flags before this is
// asked, so that the player's own fate counts.
int RunOutcome() {
    for (const CPlayer* player : players) {
        if (!player) continue;
        if (player->reachedEnd) return RunEndClear;
        if (player->joined && !player->dead) return RunEndNone;
    }
    return RunEndDefeat;
}
