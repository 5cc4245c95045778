/*
 * Runs the pick: when it strikes, what a strike does to the map, and what the player gains from
 * it. DigAndSwing runs two separate timers, one for real digs and one for the swing and its sound.
 * DigAt serves both the pick and bomb blasts, and byPlayer tells them apart. Remote players only
 * swing here and never dig.
 */
#include <cmath>

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/players/actions/frenzy.h"
#include "client/players/map_collision.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/players/tiers.h"
#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"
#include "common/asset_names.h"

namespace {

constexpr double kSwingVolume = 0.6;
constexpr double kSwingPitchSpread = 0.2;
// Digging down on ground with solid rock this far below drops the player into the new hole.
constexpr double kDropProbe1 = 64;
constexpr double kDropProbe2 = 96;
constexpr double kDropKick = 5;

}  // namespace

void CPlayer::DigAndSwing() {
    const double speedUp = frenzy > 0 ? kFrenzySpeedUp : 1.0;
    const bool digHeld = !remote && Held(ActionDig);
    if (timers[DigCooldown] <= 0 && digHeld) DigAt(0, true, TargetX(), TargetY(), 1.0);
    if (timers[SwingLeft] <= 0 && (digHeld || (remote && (remoteInput & kActionBitDig)))) {
        // The frenzy speed-up shortens the swing: with a factor of 1.5, a swing time of 30 would
        // become 20.
        const double length = Tier(pickLevel).swingTime / speedUp;
        timers[SwingLeft] += length;
        timers[SwingLength] = length;
        PlaySoundAt(kSeSwing, x, y, kSwingVolume, 1.0, kSwingPitchSpread);
    }
}

// Returns the id of the broken block, or 0 when nothing broke.
int CPlayer::DigAt(int levelBonus, bool byPlayer, double px, double py, double powerScale) {
    const TierDef& pick = Tier(pickLevel);
    const int power = static_cast<int>(std::floor(pick.power * powerScale));
    const int level = pickLevel + levelBonus + (frenzy > 0 ? kFrenzyLevelBonus : 0);
    const int column = PixelToCell(px), row = PixelToCell(py);
    const DigResult result = map.Dig(column, row, level, power);
    int broken = 0;
    if (result == DigResult::Broken) {
        broken = map.lastBroken;
        ReportDepth(y);
        if (byPlayer && facing == FacingDown && onGround &&
            (SolidAtPixel(map, x, y + kDropProbe1) || SolidAtPixel(map, x, y + kDropProbe2))) {
            vy += kDropKick;
        }
        // Ore and items are credited here only in offline play.
        if (!frameState.onlineActive) CreditBrokenBlock(broken, px, py);
        if (byPlayer && IsOnlineLocal() && playerOnline.sendDigBreak) {
            playerOnline.sendDigBreak(index, column, row);
        }
        // Blasts leave here, before the cooldown that belongs to the pick.
        if (!byPlayer) return broken;
    } else if (result == DigResult::Hit) {
        if (!byPlayer) return 0;
        NoteTooHard(column, row, level);
        if (IsOnlineLocal() && playerOnline.sendDigHit) playerOnline.sendDigHit(index, column, row);
    }
    // A strike at nothing adds no cooldown, so the next frame may dig again at once.
    if (byPlayer && result != DigResult::Nothing) {
        // Added rather than assigned, so any overshoot below zero shortens the next wait and keeps
        // the average rate.
        timers[DigCooldown] += pick.digInterval / (frenzy > 0 ? kFrenzySpeedUp : 1.0);
    }
    return broken;
}

// Here x and y are the block's position and hide the player's own.
void CPlayer::CreditBrokenBlock(int blockId, double x, double y) {
    // The mask keeps the index within 0 to 255; an id of 0x105 would read entry 5.
    const BlockDef& block = map.blocks[blockId & 0xff];
    GainOre(block.oreTier, false);
    if (block.itemKind != kItemNone) TakeItem(block.itemKind, x, y);
}
