/*
 * Turns a broken ore into progress for the player who broke it and then for the others. GainOre
 * picks one use for the ore: experience for the pickaxe if its level is below the ore's tier, else
 * for the armour, else health. Ore that does not feed the pickaxe goes on to ShareOre, which calls
 * GainOre on the other players with shared set, so they earn less experience and pass nothing
 * further. Players out of play still gain experience and levels, but without pop-ups, sounds or
 * vibration.
 */
#include <algorithm>
#include <cmath>

#include "client/base/resources.h"
#include "client/players/actions/popup.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/players/tiers.h"
#include "client/sound/sound_registry.h"
#include "client/world/dup_anim.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "common/asset_names.h"
#include "world/difficulty.h"

namespace {

// A player who is out of play (dead or not joined) learns at half the rate.
constexpr double kAbsentShare = 0.5;
constexpr double kOreHealPerTier = 1.2;
constexpr double kExpVolume = 0.7;
constexpr double kHealVolume = 0.6;
constexpr int kLevelUpVibrationPower = 400;
constexpr int kLevelUpVibrationMs = 300;
constexpr double kLevelUpAnimScale = 0.5;

// Ore above the pickaxe's tier feeds the pickaxe: more for ore far above it.
int PickExpFor(int tier, int pickLevel, bool shared) {
    int exp = tier * (shared ? 2 : 3);
    // The division rounds down. Tier 5 ore with a level 2 pickaxe gives 15 + (7 - 2) * 6 = 45, or
    // 10 + 5 * 4 = 30 when shared. A pickaxe just one level below the ore gets the base alone.
    if (pickLevel + 1 < tier) exp += ((3 * tier) / 2 - pickLevel) * (shared ? 4 : 6);
    return exp;
}

// Ore above the armour's tier (and not above the pickaxe's) feeds the armour.
int ArmourExpFor(int tier, int armourLevel, bool shared) {
    int exp = tier * (shared ? 3 : 4);
    // Tier 5 ore with level 2 armour gives 20 + 3 * 3 = 29, or 15 + 3 * 2 = 21 when shared.
    if (armourLevel + 1 < tier) exp += (tier - armourLevel) * (shared ? 2 : 3);
    return exp;
}

void LevelUpShow(CPlayer& player, const AnimationSheet& sheet, SoundName sound) {
    PlaySoundAt(sound, player.x, player.y, 1.0, 1.0, 0);
    auto* glow =
        new CDupAnim(&player, GuiImage(sheet.image), sheet.columns, sheet.rows, sheet.frameTicks);
    glow->scale = kLevelUpAnimScale;
    AddEffect(glow);
}

}  // namespace

void CPlayer::GainOre(int oreTier, bool shared) {
    if (oreTier < 1) return;
    if (!shared) ++oresBroken;
    const bool present = joined && !dead;
    const double rate =
        (present ? 1.0 : kAbsentShare) * ValuesForDifficulty(map.difficulty).experienceFactor;
    if (pickLevel < oreTier) {
        // Ore that feeds the pickaxe is not shared.
        const int exp = static_cast<int>(std::floor(PickExpFor(oreTier, pickLevel, shared) * rate));
        GainPickExp(oreTier, exp, shared, present);
        return;
    }
    if (armourLevel < oreTier) {
        const int exp =
            static_cast<int>(std::floor(ArmourExpFor(oreTier, armourLevel, shared) * rate));
        GainArmourExp(oreTier, exp, shared, present);
    } else {
        // Healing is for players in play: it could lift a dead player's health above zero while
        // dead stays set.
        if (!present) return;
        OreHeal(oreTier, shared);
    }
    if (!shared) ShareOre(oreTier);
}

namespace {

// The pop-up of gained experience over a player in play, with the sound for the breaker's own.
void ShowExperience(CPlayer& player, int exp, bool shared, bool present) {
    if (!present) return;
    AddEffect(new CPopDamage(exp, &player, PopupExperience));
    if (!shared) PlaySoundAt(kSeExperience, player.x, player.y, kExpVolume, 1.0, 0);
}

}  // namespace

void CPlayer::GainPickExp(int oreTier, int exp, bool shared, bool present) {
    pickExp += exp;
    ShowExperience(*this, exp, shared, present);
    const int needed = Tier(pickLevel + 1).expToReach;
    if (pickExp < needed) return;
    // The excess over the threshold is carried on, and one call raises the pickaxe by at most one
    // level however large the gain.
    pickExp -= needed;
    pickLevel = std::min(pickLevel + 1, kTierCount - 1);
    if (present) {
        LevelUpShow(*this, kAnimPickaxeUp, kSePickaxeUp);
        Vibrate(kLevelUpVibrationPower, kLevelUpVibrationMs);
    }
    if (oreTier > pickLevel) return;
    // The pickaxe has caught up with the ore: the rest goes to the armour.
    armourExp += pickExp;
    pickExp = 0;
    const int armourNeeded = Tier(armourLevel + 1).expToReach;
    if (armourExp >= armourNeeded) {
        armourExp -= armourNeeded;
        armourLevel = std::min(armourLevel + 1, kTierCount - 1);
        ApplyArmourTier();
    }
}

void CPlayer::GainArmourExp(int oreTier, int exp, bool shared, bool present) {
    armourExp += exp;
    ShowExperience(*this, exp, shared, present);
    const int needed = Tier(armourLevel + 1).expToReach;
    if (armourExp < needed) return;
    armourExp -= needed;
    armourLevel = std::min(armourLevel + 1, kTierCount - 1);
    if (present) {
        LevelUpShow(*this, kAnimArmourUp, kSeArmourUp);
        Vibrate(kLevelUpVibrationPower, kLevelUpVibrationMs);
        if (oreTier <= armourLevel) armourExp = 0;
    }
    ApplyArmourTier();
}

void CPlayer::ApplyArmourTier() {
    const TierDef& armour = Tier(armourLevel);
    const double gain = armour.maxHp - maxHp;
    maxHp += gain;
    // maxHp is raised first so that the new maximum is the cap. Going from 100 to 120 with 50
    // health gives 50 + 2 * 20 = 90, while full health ends at 120.
    hp = std::min(hp + 2 * gain, maxHp);
    defence = armour.defence;
}

void CPlayer::OreHeal(int oreTier, bool shared) {
    const double heal = oreTier * kOreHealPerTier;
    // The minus sign marks the pop-up as healing; it shows the full amount even where the cap
    // below cuts the gain.
    AddEffect(new CPopDamage(-heal, this, PopupHealth));
    hp = std::min(hp + heal, maxHp);
    if (!shared) PlaySoundAt(kSeHeal, x, y, kHealVolume, 1.0, 0);
}

void CPlayer::ShareOre(int oreTier) {
    for (CPlayer* other : players) {
        if (other && other != this) other->GainOre(oreTier, true);
    }
}
