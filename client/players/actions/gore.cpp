/*
 * Bursts a player's body into blood-coloured grains at the spot where it stands, each with its own
 * random size and velocity. BreakBody calls it, and the grains then live on in the effects list.
 */
#include "client/players/player.h"
#include "client/world/mine_dust.h"
#include "client/world/object_lists.h"
#include "kit/core/random.h"
#include "world/block_catalogue.h"

namespace {

constexpr int kGoreGrains = 50;
constexpr std::uint32_t kBloodColour = PackRgb(180, 10, 10);
constexpr int kGoreBaseSize = 10;
constexpr int kGoreSizeSpread = 4;
constexpr int kGoreLife = 120;
constexpr double kGoreGravity = 0.2;
constexpr int kUnitSteps = 268435455;

double Unit() {
    return static_cast<double>(GetCosmeticRand(kUnitSteps)) / kUnitSteps;
}

}  // namespace

void CPlayer::SpawnGore() {
    for (int i = 0; i < kGoreGrains; ++i) {
        auto* grain =
            new CMineDust(kBloodColour, kGoreBaseSize + GetCosmeticRand(kGoreSizeSpread), x, y);
        // For a fraction from 0 to 1, vx lies between -2 and 2 and vy between -7 and 3, so more
        // grains start upwards than down.
        grain->vx = Unit() * 4 - 2;
        grain->vy = Unit() * 10 - 7;
        grain->ax = 0;
        grain->ay = kGoreGravity;
        grain->life = kGoreLife;
        AddEffect(grain);
    }
}
