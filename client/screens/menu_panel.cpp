#include "client/screens/menu_panel.h"

#include "client/base/text_draw.h"
#include "kit/draw/graphics.h"

namespace {
constexpr double kChosenScale = 1.0;
constexpr double kOtherScale = 0.7;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
}  // namespace

void DrawMenuBackdrop(int alpha) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawBox(0, 0, kScreenWidth, kScreenHeight, GetColor(0, 0, 0), true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawMenuHeading(int y, const std::string& text) {
    DrawTextAligned(400, y, GetColor(255, 255, 255), 2, AlignCentre, 0.8, 0.8, text);
}

void DrawMenuItems(int x, int y, int step, const std::vector<std::string>& items, int cursor) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        double scale = i == cursor ? kChosenScale : kOtherScale;
        DrawTextAligned(x, y + step * i, GetColor(255, 255, 255), 1, AlignCentre, scale, scale,
                        items[i]);
    }
}

void DrawMenuHint(int y, const std::string& text) {
    DrawTextAligned(400, y, GetColor(200, 200, 200), 1, AlignCentre, 0.5, 0.5, text);
}
