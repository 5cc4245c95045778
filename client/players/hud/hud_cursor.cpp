/*
 * Marks the cell a player aims at with a tinted cursor picture and prints the block's name over
 * it. The cell comes from TargetX and TargetY, its block from the map, and LookOf turns the block
 * and the player's levels into the name's colour and alpha. Blend mode, brightness and draw mode
 * are global drawing state, so each is put back after use.
 */
#include <cmath>

#include "client/base/resources.h"
#include "client/base/text_draw.h"
#include "client/players/actions/frenzy.h"
#include "client/players/hud/hud_layout.h"
#include "client/players/map_cells.h"
#include "client/players/player.h"
#include "client/players/player_color.h"
#include "client/world/map_draw.h"
#include "client/world/world_text.h"
#include "common/asset_names.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"

namespace {

constexpr int kCursorShift = -64;
constexpr double kNameScale = 0.75;

struct NameLook {
    Rgb colour;
    int alpha;
};

// What the aimed-at block's name says by its colour: passable, too hard for the pickaxe, an item,
// ore that still gives experience, ore that would heal, or plain rock.
NameLook LookOf(const BlockDef& block, int pickLevel, int armourLevel, bool frenzy) {
    if (block.kind <= KindEmpty) return {{128, 128, 128}, 180};
    // Tested before items and ores, so a block that is too hard shows red whatever it holds.
    if (block.requiredLevel > pickLevel + (frenzy ? kFrenzyLevelBonus : 0)) {
        return {{250, 0, 0}, 200};
    }
    if (block.itemKind != kItemNone) return {{0, 255, 255}, 200};
    // With armourLevel 2, an ore of tier 3 is yellow, while one of tier 2 falls through to green.
    if (block.oreTier > armourLevel) return {{255, 255, 0}, 200};
    if (block.oreTier > 0) return {{0, 255, 0}, 200};
    return {{255, 255, 255}, 120};
}

}  // namespace

void CPlayer::DrawDigCursor() const {
    const int column = PixelToCell(TargetX()), row = PixelToCell(TargetY());
    const double cx = CellCentre(column), cy = CellCentre(row);
    const BlockDef& block = map.blocks[map.GetBlock(column, row)];
    const bool air = map.GetBlock(column, row) == Air;
    // The || binds tighter than the ?:, so air and every kind up to KindEmpty get the faint 60.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, air || block.kind <= KindEmpty ? 60 : 150);
    SetDrawBrightRgb(PlayerColor(index, kCursorShift));
    // Half a cell back from the centre gives the cell's top-left corner; taking off the camera
    // turns world pixels into screen pixels.
    DrawGraphF(static_cast<float>(cx - CellSize / 2.0 - map.drawCameraX),
               static_cast<float>(cy - CellSize / 2.0 - map.drawCameraY), GuiImage(kGuiCursor),
               true);
    SetDrawBright(255, 255, 255);
    if (!air) {
        const NameLook look = LookOf(block, pickLevel, armourLevel, frenzy > 0);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, look.alpha);
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        DrawTextWorld(cx, cy, ToKitColor(look.colour), kFontSmall, AlignCentre, kNameScale,
                      kNameScale, Tr(block.name));
        SetDrawMode(DX_DRAWMODE_NEAREST);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
