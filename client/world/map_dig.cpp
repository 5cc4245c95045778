// The visible and audible side of digging: dust thrown from the hit cell and its dig sound.
#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"
#include "client/world/mine_dust.h"
#include "client/world/object_lists.h"
#include "kit/core/random.h"

namespace {

// Dust thrown by hits.
constexpr double kDustGravity = 0.2;
constexpr int kBrokenGrains = 10;
constexpr int kSplashGrains = 5;
constexpr int kHitGrains = 4;
constexpr int kResultBroken = static_cast<int>(DigResult::Broken);
constexpr int kResultSplash = -1;
constexpr double kBlastSoundVolume = 0.25;
constexpr double kDigSoundSpread = 0.2;

}  // namespace

// Takes world pixels and digs the cell that contains them.
DigResult CMapDraw::DigAtPixel(double px, double py, int level, int power) {
    return Dig(PixelToCell(px), PixelToCell(py), level, power);
}

DigResult CMapDraw::Dig(int x, int y, int level, int power) {
    // Read before the dig, which may change the cell: the dust colour and the sound belong to the
    // block that was hit.
    const BlockId prior = GetBlock(x, y);
    const DigResult result = CMap::Dig(x, y, level, power);
    if (result == DigResult::Nothing) return result;
    const double centreX = CellCentre(x);
    const double centreY = CellCentre(y);
    // A hit with no power throws no dust but is still heard.
    if (power > 0) OnHit(centreX, centreY, prior, static_cast<int>(result));
    const double volume = explosionMode != 0 ? kBlastSoundVolume : 1.0;
    PlaySoundAt(blocks[prior].digSound, centreX, centreY, volume, 1.0, kDigSoundSpread);
    return result;
}

void CMapDraw::OnHit(double px, double py, int blockId, int result) {
    if (blockId < 0 || blockId >= kBlockTableSize) return;
    int grains = kHitGrains;
    // Tested before the result, so a blast throws at most one grain even when the block breaks;
    // that grain still gets the larger size and higher speed of a broken block.
    if (explosionMode != 0) {
        if (GetCosmeticRand(2) != 0) return;  // most blast hits throw nothing
        grains = 1;
    } else if (result == kResultBroken) {
        grains = kBrokenGrains;
    } else if (result == kResultSplash) {
        grains = kSplashGrains;
    }
    for (int i = 0; i < grains; ++i) {
        int size = GetCosmeticRand(3) + 6;
        if (result == kResultBroken) size = GetCosmeticRand(5) + 8;
        auto* grain = new CMineDust(blocks[blockId].color, size, px, py);
        const double u1 = CosmeticRandomRange(0.0, 1.0);
        const double u2 = CosmeticRandomRange(0.0, 1.0);
        if (result == kResultBroken) {
            // Negative vy is upward. Broken blocks throw grains at -3 to 3 across and -5 to 3
            // down; other hits at -1.5 to 1.5 across and -3 to 0, so never downward at first.
            grain->vx = u1 * 6 - 3;
            grain->vy = u2 * 8 - 5;
        } else {
            grain->vx = u1 * 3 - 1.5;
            grain->vy = u2 * 3 - 3;
        }
        grain->ax = 0;
        grain->ay = kDustGravity;
        AddEffect(grain);
    }
}

// For callers that have a cell and want only the dust: it neither digs nor plays a sound.
void CMapDraw::OnHitCell(int x, int y, int blockId, int result) {
    OnHit(CellCentre(x), CellCentre(y), blockId, result);
}
