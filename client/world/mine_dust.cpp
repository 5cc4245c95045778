/*
 * Draws a tinted grain whose motion and lifetime come from CParticle, and whose size and opacity
 * both follow from its age.
 */
#include "client/world/mine_dust.h"

#include "client/base/resources.h"
#include "client/world/map_draw.h"
#include "common/asset_names.h"
#include "kit/draw/graphics.h"
#include "world/block_catalogue.h"

namespace {

constexpr int kDustLife = 60;
// The sprite is drawn at size / 16 of its natural size.
constexpr double kSizeToScale = 1.0 / 16;

}  // namespace

CMineDust::CMineDust(std::uint32_t colour, int size, double x, double y)
    : CParticle(x, y),
      image(GuiImage(kGuiDust)),
      red(RedOf(colour)),
      green(GreenOf(colour)),
      blue(BlueOf(colour)),
      size(size) {
    life = kDustLife;
    // Damping of 1 keeps the full velocity; the inherited default of 0 would discard it at every
    // step.
    dampX = 1.0;
    dampY = 1.0;
}

void CMineDust::Update() {
    CParticle::Update();
}

void CMineDust::Draw() {
    // At age 15 of 60, t is 0.75: alpha 191 and three quarters of the starting size.
    const double t = 1.0 - static_cast<double>(age) / life;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(t * 255));
    SetDrawBright(red, green, blue);
    DrawRotaGraphF(static_cast<float>(x - map.drawCameraX), static_cast<float>(y - map.drawCameraY),
                   size * t * kSizeToScale, 0.0, image, true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    // Blend mode and brightness are global, so a tint left set would colour whatever is drawn
    // next.
    SetDrawBright(255, 255, 255);
}
