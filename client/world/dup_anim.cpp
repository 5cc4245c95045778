/*
 * Plays a sprite sheet through once and then ends itself. Update follows the object, if there is
 * one, and advances tick and frame; Draw turns frame into a cell of the sheet and tick into the
 * fade. The cell size is measured once, in the constructor, so a later change of image, columns or
 * rows would need it measured again.
 */
#include "client/world/dup_anim.h"

#include <algorithm>

#include "client/world/map_draw.h"
#include "kit/draw/graphics.h"

namespace {

// An animation made at a place: a row of seven frames, four updates each.
constexpr int kPlaceColumns = 7;
constexpr int kPlaceFrameTicks = 4;

}  // namespace

CDupAnim::CDupAnim(int image, double x, double y)
    : CParticle(x, y), image(image), columns(kPlaceColumns), frameTicks(kPlaceFrameTicks) {
    MeasureFrames();
}

CDupAnim::CDupAnim(CObject* follow, int image, int columns, int rows, int frameTicks)
    : CParticle(follow != nullptr ? follow->x : 0, follow != nullptr ? follow->y : 0),
      image(image),
      columns(std::max(1, columns)),
      rows(std::max(1, rows)),
      follow(follow),
      frameTicks(std::max(1, frameTicks)) {
    MeasureFrames();
}

void CDupAnim::MeasureFrames() {
    int width = 0;
    int height = 0;
    // An image that can't be measured gives frames of size 0. Both constructors keep columns and
    // rows at 1 or more, so the divisions below are valid.
    if (GetGraphSize(image, &width, &height) != 0) width = height = 0;
    frameWidth = width / columns;
    frameHeight = height / rows;
}

void CDupAnim::Update() {
    if (follow != nullptr) {
        x = follow->x;
        y = follow->y;
        // An ending object is soon destroyed: stay where it was last seen.
        if (follow->removal != 0) follow = nullptr;
    }
    // With 7 frames of 4 updates, frame 1 begins at update 5, the empty frame 7 at update 29, and
    // the animation ends at update 33.
    if (tick >= frameTicks) {
        ++frame;
        tick = 0;
        if (frame > columns * rows) EndSelf();
    }
    ++tick;
}

void CDupAnim::Draw() {
    // After the last frame one empty period passes before the animation ends.
    if (frame >= columns * rows) return;
    // Frames run along each row, then down: with 7 columns, frame 9 is column 2 of row 1.
    const int sourceX = frame % columns * frameWidth;
    const int sourceY = frame / columns * frameHeight;
    double strength = 1.0;
    if (fade) {
        const double elapsed = frameTicks * frame + tick;
        // Of 28 updates, the first 14 are at full strength; 21 gives 0.5 and 28 gives 0.
        strength = std::min(1.0, 2.0 - 2.0 * elapsed / (frameTicks * rows * columns));
    }
    SetDrawBlendMode(DX_BLENDMODE_ADD, static_cast<int>(std::max(0.0, strength) * 255));
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRectRotaGraphF(static_cast<float>(x - map.drawCameraX),
                       static_cast<float>(y + yOffset - map.drawCameraY), sourceX, sourceY,
                       frameWidth, frameHeight, scale, 0.0, image, true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
