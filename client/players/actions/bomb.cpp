/*
 * Throws the player's own bombs and replays blasts at a given cell. ThrowOnPress checks the key,
 * the stock and the cooldown, then ThrowBomb digs each cell of the blast shape through DigAt and
 * reports the whole blast once. ReplayBomb digs the same shape directly in the map, so it credits
 * no ore or items and sends nothing. Both keep map.explosionMode set only while they dig, and
 * spread light once the cells are gone.
 */
#include <cmath>

#include "client/base/resources.h"
#include "client/input/input.h"
#include "client/players/actions/frenzy.h"
#include "client/players/map_cells.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/players/tiers.h"
#include "client/sound/sound_registry.h"
#include "client/world/dup_anim.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "common/asset_names.h"
#include "world/blast_shape.h"

namespace {

// At most one bomb a second.
constexpr double kBombCooldownFrames = 60;
constexpr int kBlastLight = 14;
constexpr double kBlastVolume = 1.2;
constexpr double kExplosionScale = 1.25;
constexpr double kNoBombsVolume = 0.6;

// The bang and the fireball of a blast at a world position.
void Explode(double atX, double atY) {
    PlaySoundAt(kSeBomb, atX, atY, kBlastVolume, 1.0, 0);
    auto* fireball = new CDupAnim(GuiImage(kAnimExplosion.image), atX, atY);
    fireball->scale = kExplosionScale;
    AddEffect(fireball);
}

}  // namespace

void CPlayer::ThrowOnPress() {
    if (!Pressed(ActionBomb)) return;
    // Checked before the cooldown, so the cue also sounds while the cooldown is still running.
    if (bombs <= 0) {
        // A short "none left" cue, so that the key is known to work.
        PlaySound(kSeVoteNo, kNoBombsVolume, 1.0, 0);
        timers[NoBombsMark] = kNoBombsMarkFrames;
        return;
    }
    if (timers[BombCooldown] > 0) return;
    timers[BombCooldown] = kBombCooldownFrames;
    ThrowBomb();
}

void CPlayer::ThrowBomb() {
    // Repeats the stock check for callers other than ThrowOnPress; the cooldown is not checked
    // here.
    if (bombs <= 0) return;
    Explode(x, y);
    const int column = PixelToCell(x), row = PixelToCell(y);
    map.explosionMode = 1;
    for (const BlastCell& cell : BlastShape()) {
        // Passing false for byPlayer keeps these digs from adding to the dig cooldown or sending a
        // message per cell.
        DigAt(kBlastLevelBonus, false, CellCentre(column + cell.dc), CellCentre(row + cell.dr),
              cell.factor);
    }
    map.explosionMode = 0;
    map.SpreadLight(column, row, kBlastLight);
    --bombs;
    if (IsOnlineLocal() && playerOnline.sendBombBlast) {
        playerOnline.sendBombBlast(index, column, row, pickLevel, Tier(pickLevel).power);
    }
}

void CPlayer::ReplayBomb(int column, int row) {
    Explode(CellCentre(column), CellCentre(row));
    // Must match the level DigAt computes for a thrown bomb, or a replay would break different
    // blocks.
    const int level = pickLevel + kBlastLevelBonus + (frenzy > 0 ? kFrenzyLevelBonus : 0);
    const int power = Tier(pickLevel).power;
    map.explosionMode = 1;
    for (const BlastCell& cell : BlastShape()) {
        // Rounded down as in DigAt: a factor of 0.5 on a power of 7 gives 3.
        const int strength = static_cast<int>(std::floor(cell.factor * power));
        if (map.Dig(column + cell.dc, row + cell.dr, level, strength) == DigResult::Broken)
            ReportDepth(y);
    }
    map.explosionMode = 0;
    map.SpreadLight(column, row, kBlastLight);
    // The server's state messages carry the count; a replay never takes it below zero.
    if (bombs > 0) --bombs;
}
