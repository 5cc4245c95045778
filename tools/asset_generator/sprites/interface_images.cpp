/*
 * Runs every interface and effect painter once and pairs each picture with the stem its asset
 * declares, giving the caller one list.
 */
#include "common/asset_names.h"
#include "tools/asset_generator/art.h"
#include "tools/asset_generator/sprites/effect_sheets.h"
#include "tools/asset_generator/sprites/hud_images.h"
#include "tools/asset_generator/sprites/miner_sprites.h"

// The entries are painted in the order listed, then copied into the vector. A new picture needs
// its asset constant and its painter paired here.
std::vector<NamedImage> PaintInterfaceImages() {
    return {
        {kGuiCracks.stem, PaintCracks()},
        {kGuiShine.stem, PaintShine()},
        {kGuiDust.stem, PaintDust()},
        {kGuiGauge.stem, PaintGauge()},
        {kGuiMiner.stem, PaintMinerSheet()},
        {kGuiPickaxe.stem, PaintPickaxe()},
        {kGuiBomb.stem, PaintBombIcon()},
        {kGuiCursor.stem, PaintCursor()},
        {kGuiIcon.stem, PaintWindowIcon()},
        {kAnimExplosion.image.stem, PaintExplosion()},
        {kAnimHeal.image.stem, PaintHealing()},
        {kAnimDiamond.image.stem, PaintDiamondBurst()},
        {kAnimPickaxeUp.image.stem, PaintPickaxeLevelUp()},
        {kAnimArmourUp.image.stem, PaintArmourLevelUp()},
    };
}
