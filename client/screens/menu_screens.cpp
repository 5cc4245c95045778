// The difficulty screen, and the game's name and the version corner it shares with the title and
// the ranking.
#include "client/base/frame_state.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/screens/menu_panel.h"
#include "client/screens/screens.h"
#include "client/world/map_draw.h"
#include "common/text_catalogue.h"
#include "common/version.h"
#include "kit/draw/graphics.h"
#include "world/difficulty.h"

void DrawGameName() {
    DrawTextAligned(400, 150, GetColor(255, 255, 255), 2, AlignCentre, 1.5, 1.5, "Tarnox");
}

void DrawDifficultyScreen() {
    const unsigned int white = GetColor(255, 255, 255);
    DrawGameName();
    // Two panels, so that the players waiting at the surface stay in sight between them.
    DrawPanel({210, 214, 590, 300});
    DrawTextAligned(400, 240, white, 1, AlignCentre, 0.7, 0.7, Tr("掘りボタンを押してスタート"));
    DrawDigKeysLine(276);
    DrawPanel({250, 458, 550, 566});
    DrawMenuMarker(400, 512, 110);
    DrawTextAligned(400, 480, white, 1, AlignCentre, 0.6, 0.6, Tr("左右 で難易度変更"));
    DrawTextAligned(400, 512, white, 1, AlignCentre, 0.6, 0.6, DifficultyName(map.difficulty));
    DrawMenuHint(546, Tr("Escape で戻る"));
    DrawVersionCorner();
}

void DrawDigKeysLine(int y) {
    DrawTextAligned(400, y, GetColor(255, 230, 150), 1, AlignCentre, 0.6, 0.6,
                    Fill(Tr("掘る: %s"), {BindingsOfAllDevices(ActionDig)}));
}

void DrawVersionCorner() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kCornerAlpha);
    DrawTextAligned(794, 570, GetColor(255, 255, 255), 0, AlignRight, 0.9, 0.9, VersionString());
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
