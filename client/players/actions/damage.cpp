/*
 * Applies hits to characters, with the additions that players need. CPlayer::Damage scales the
 * amount by difficulty, and ApplyDamage then subtracts defence, moves the character and shows and
 * sounds the hit.
 */
#include <algorithm>

#include "client/players/actions/popup.h"
#include "client/players/player.h"
#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "common/asset_names.h"
#include "world/difficulty.h"

namespace {

constexpr double kDamagePitchSpread = 0.1;
constexpr int kHitVibrationPower = 1000;
constexpr int kHitVibrationMs = 220;

}  // namespace

double CChar::ApplyDamage(double amount, double kickX, double kickY,
                          std::optional<SoundName> sound) {
    if (invulnerable > 0 || gibbed) return 0;
    // Read before hp drops, so the killing hit still plays at full volume and only later ones are
    // quieter.
    const double volume = hp <= 0 ? 0.7 : 1.0;
    // A hit that lands costs at least 1: with defence 4, an amount of 10 deals 6 and an amount of
    // 3 deals 1.
    const double dealt = std::max(amount - defence, 1.0);
    hp -= dealt;
    vx += kickX;
    vy += kickY;
    // Players are the only characters; their pop-up shows the hit.
    if (auto* player = dynamic_cast<CPlayer*>(this)) player->PopHp(dealt);
    if (sound) PlaySoundAt(*sound, x, y, volume, 1.0, kDamagePitchSpread);
    return dealt;
}

double CPlayer::Damage(double amount, double kickX, double kickY, std::optional<SoundName> sound) {
    const double scaled = amount * ValuesForDifficulty(map.difficulty).damageFactor;
    const double dealt = ApplyDamage(scaled, kickX, kickY, sound);
    // A blocked hit returns 0 and a killing one leaves hp at or below 0, so neither vibrates.
    if (dealt > 0 && hp > 0) Vibrate(kHitVibrationPower, kHitVibrationMs);
    return dealt;
}

void CPlayer::PopHp(double value) {
    AddEffect(new CPopDamage(value, this, PopupHealth));
}
