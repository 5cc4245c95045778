/*
 * Paints the world in three layers placed by one camera: a parallax background, the cells, and
 * their light multiplied over the top. DrawMap fills two off-screen images, the cells quarter by
 * quarter and the light as one grey texel per cell, but copies only the cells to the back screen.
 * DrawLightOverlay later stretches that light image, so it must follow DrawMap with the camera
 * unchanged. InitBlockTable has to run before any of this because it creates the images.
 */
#include "client/world/map_draw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/base/frame_state.h"
#include "client/base/resources.h"
#include "client/base/screen_size.h"
#include "common/asset_names.h"
#include "kit/core/random.h"
#include "kit/draw/graphics.h"

CMapDraw map;

namespace {

constexpr int kHalfCell = CellSize / 2;
constexpr int kVisibleColumns = (kScreenWidth + CellSize - 1) / CellSize;  // 25
constexpr int kVisibleRows = (kScreenHeight + CellSize - 1) / CellSize;    // 19
// The light texture holds one texel per cell; only the corner the view covers (one spare texel
// each way, black) is stretched over the screen.
constexpr int kLightTextureSize = 64;
constexpr int kLightViewColumns = kVisibleColumns + 2;
constexpr int kLightViewRows = kVisibleRows + 2;
// The chip sheet's drawn tile: its bottom 32 x 32 square.
constexpr int kFirstTilePiece = 16;

constexpr int kShineFrames = 64;
constexpr int kShineShownFrames = 10;
constexpr int kShineAlpha = 180;
constexpr int kCrackStages = 10;

// Parallax of the background against the cells, and the world y of the surface line it shows.
constexpr float kParallax = 0.85f;
constexpr double kSurfaceLineY = 64;
constexpr int kFallbackBackgroundSize = 128;

// Rounds down below zero too: -1 / 2 gives -1 and -3 / 2 gives -2. Plain division would put
// half-cell -1 into cell 0.
int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// Size of an image, or the fallback when the kit cannot tell.
void SizeOr(int image, int& width, int& height) {
    // A zero size would make DrawBackground divide by zero when it counts tiles.
    if (GetGraphSize(image, &width, &height) != 0 || width <= 0 || height <= 0)
        width = height = kFallbackBackgroundSize;
}

// The chip pieces of every block, looked up once per frame.
std::array<const ChipSheet*, kBlockTableSize> chipCache{};

}  // namespace

// Each level adds 42.5: level 1 gives 21, level 4 gives 148. Level 0 comes out negative and level
// 7 above 255, hence the clamp.
int LightBrightness(int level) {
    const int brightness = static_cast<int>((level - 0.5) * 255 / 6);
    return std::clamp(brightness, 0, 255);
}

// With hardness 5, damage 2 gives 2 * 10 / 4 = stage 5, and damage 4 gives 10, capped to 9. The
// inner max avoids a zero divisor at hardness 1.
int CrackStage(int damage, int hardness) {
    return std::min(kCrackStages - 1, damage * kCrackStages / std::max(1, hardness - 1));
}

// ---- The map's own operations with their visible side ----

void CMapDraw::InitBlockTable() {
    CMap::InitBlockTable();
    // Called once at start-up: the off-screen images live for the whole program.
    mapScreen = MakeScreen(kScreenWidth, kScreenHeight, true);
    lightScreen = MakeScreen(kLightTextureSize, kLightTextureSize, false);
    // A derived image shares its source's pixels, so each frame's drawing into lightScreen shows
    // through lightView.
    lightView = DerivationGraph(0, 0, kLightViewColumns, kLightViewRows, lightScreen);
    whitePixel = MakeScreen(1, 1, false);
    SetDrawScreen(whitePixel);
    DrawPixel(0, 0, GetColor(255, 255, 255));
    SetDrawScreen(DX_SCREEN_BACK);
}

void CMapDraw::NewMap() {
    // Must come before the base call, which advances the generator.
    generationState = SaveRandState();
    CMap::NewMap();
    drawCameraY = cameraY;
}

void CMapDraw::ClearMap() {
    CMap::ClearMap();
    drawCameraY = cameraY;
}

bool CMapDraw::IsAuthoritative() {
    return !frameState.onlineActive;
}

// ---- Drawing ----

void CMapDraw::DrawMap() {
    const int cx0 = PixelToCell(drawCameraX);
    const int cy0 = PixelToCell(drawCameraY);
    // The counter is halved, so the glint shows for 20 counts out of every 128.
    shineFrame = frameState.loopCounter / 2 % kShineFrames;
    // Ids from DefinedBlockCount up keep a null entry, which DrawQuarter paints as a plain box.
    for (int id = 0; id < DefinedBlockCount; ++id) chipCache[id] = &ChipPieces(blocks[id].chip);

    SetDrawScreen(mapScreen);
    // Air draws nothing, so without clearing, old cells would stay where blocks were dug out.
    ClearDrawScreen();
    const int hx0 = 2 * cx0;
    const int hy0 = 2 * cy0;
    // Covers one cell more than the view each way, because a camera between cell borders shows
    // part of an extra column and row.
    for (int hy = hy0; hy <= hy0 + 2 * (kVisibleRows + 1) - 1; ++hy)
        for (int hx = hx0; hx <= hx0 + 2 * kVisibleColumns + 1; ++hx) DrawQuarter(hx, hy);

    SetDrawScreen(lightScreen);
    ClearDrawScreen();
    for (int v = 0; v <= kVisibleRows; ++v)
        for (int u = 0; u <= kVisibleColumns; ++u) StampLight(cx0 + u, cy0 + v, u, v);
    // StampLight leaves the last cell's brightness set, which would darken the copy below and
    // later drawing.
    SetDrawBright(255, 255, 255);

    SetDrawScreen(DX_SCREEN_BACK);
    DrawGraph(0, 0, mapScreen, true);
}

void CMapDraw::DrawQuarter(int hx, int hy) {
    const int cx = FloorDiv(hx, 2);
    const int cy = FloorDiv(hy, 2);
    const BlockId id = GetBlock(cx, cy);
    if (id == Air) return;
    const BlockDef& block = blocks[id];
    // Quarter index: 0 top left, 1 top right, 2 bottom left, 3 bottom right, matching the order of
    // the last four chip pieces.
    const int q = (hx - 2 * cx) + 2 * (hy - 2 * cy);
    const double sx = static_cast<double>(hx) * kHalfCell - drawCameraX;
    const double sy = static_cast<double>(hy) * kHalfCell - drawCameraY;
    const float fx = static_cast<float>(sx);
    const float fy = static_cast<float>(sy);

    const ChipSheet* sheet = chipCache[id];
    const int piece = sheet != nullptr ? (*sheet)[kFirstTilePiece + q] : 0;
    if (piece <= 0) {
        const int left = static_cast<int>(std::floor(sx));
        const int top = static_cast<int>(std::floor(sy));
        DrawBox(left, top, left + kHalfCell, top + kHalfCell, GetColor(50, 180, 20), true);
    } else if (block.kind == KindLava) {
        // Lava is drawn twice: nearly opaque with alpha 215 to 235, then added onto itself at 0 to
        // 100 for a faster glow.
        const double t = frameState.loopCounter;
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(std::sin(t / 80) * 10 + 225));
        DrawGraphF(fx, fy, piece, true);
        SetDrawBlendMode(DX_BLENDMODE_ADD, static_cast<int>(std::sin(t / 20) * 50 + 50));
        DrawGraphF(fx, fy, piece, true);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    } else if (block.kind == KindAcid || block.kind == KindWater) {
        const double t = frameState.loopCounter;
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(std::sin(t / 80) * 15 + 225));
        DrawGraphF(fx, fy, piece, true);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    } else {
        DrawGraphF(fx, fy, piece, true);
    }

    const int damageTaken = GetDamage(cx, cy);
    if (damageTaken > 0) {
        const int stage = CrackStage(damageTaken, block.hardness);
        // Picks this quarter's part of the stage picture: stage 5 with q 3 starts half a cell
        // right of and below the corner of picture 5.
        DrawRectGraphF(fx, fy, stage * CellSize + q % 2 * kHalfCell, q / 2 * kHalfCell, kHalfCell,
                       kHalfCell, GuiImage(kGuiCracks), true, false);
    }

    const bool shines = block.oreTier > 0 || block.itemKind > 0;
    // The glint spans the whole cell, so it waits for the quarter drawn last; earlier, the
    // remaining quarters would cover it. Stepping back half a cell reaches the cell's top left
    // corner.
    if (q == 3 && shines && shineFrame < kShineShownFrames) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, kShineAlpha);
        DrawRectGraphF(fx - kHalfCell, fy - kHalfCell, shineFrame * CellSize, 0, CellSize, CellSize,
                       GuiImage(kGuiShine), true, false);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
}

void CMapDraw::StampLight(int cx, int cy, int u, int v) {
    const int brightness = LightBrightness(GetLight(cx, cy));
    SetDrawBright(brightness, brightness, brightness);
    DrawGraph(u, v, whitePixel, false);
}

void CMapDraw::DrawLightOverlay() {
    const auto corner = [](double camera) {
        // Offset of the first visible cell, rounded to a whole pixel: with 32-pixel cells, camera
        // 70 gives 64 - 70 = -6.
        return static_cast<int>(
            std::floor(std::floor(camera / CellSize) * CellSize - camera + 0.5));
    };
    const int ox = corner(drawCameraX);
    const int oy = corner(drawCameraY);
    // Bilinear stretching blends neighbouring texels, so light changes smoothly between cells
    // instead of in squares.
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    SetDrawBlendMode(DX_BLENDMODE_MUL, 255);
    DrawExtendGraph(ox, oy, ox + kLightViewColumns * CellSize, oy + kLightViewRows * CellSize,
                    lightView, true);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void CMapDraw::DrawBackground() {
    constexpr float kWidth = kScreenWidth;
    constexpr float kHeight = kScreenHeight;
    const double cx = drawCameraX;
    const double cy = drawCameraY;
    SetDrawMode(DX_DRAWMODE_BILINEAR);

    const int stone = BackgroundImage(kBgCaveWall);
    const int surface = BackgroundImage(kBgSurface);
    int sw = 0, sh = 0, fw = 0, fh = 0;
    SizeOr(stone, sw, sh);
    SizeOr(surface, fw, fh);

    // Screen y of the surface line. Above the screen no sky is needed, below it no cave wall; in
    // between, both are drawn.
    const double line = (kSurfaceLineY - kHeight / 2 - cy) * kParallax + kHeight / 2;
    if (line >= 0) {
        DrawBox(0, 0, kScreenWidth, kScreenHeight, GetColor(50, 180, 255), true);
        // The scenery's bottom edge sits 0.075 * kHeight below the line at any camera height, and
        // the cave wall drawn afterwards covers that strip.
        const double top = (kSurfaceLineY - kHeight - cy) * kParallax + kHeight - fh;
        // fmod keeps the sign of its first argument, so while that is negative the first tile
        // starts less than one width left of the screen, and the two extra tiles fill the right
        // side.
        const double left = std::fmod((-kWidth / 2 - cx) * kParallax + kWidth / 2 - fw, -fw);
        for (int i = 0; i < kScreenWidth / fw + 2; ++i)
            DrawGraphF(static_cast<float>(left + i * fw), static_cast<float>(top), surface, true);
    }
    if (line <= kHeight) {
        const double x0 = std::fmod((-kWidth - cx) * kParallax + kWidth / 2 - sw, -sw);
        // A line at 200 stays 200, so the wall begins there. With 128-pixel tiles, a line at -300
        // becomes -44, which skips the rows above the screen.
        const double y0 = std::max(std::fmod(line, -sh), line);
        for (int j = 0; j < kScreenHeight / sh + 2; ++j)
            for (int i = 0; i < kScreenWidth / sw + 2; ++i)
                DrawGraphF(static_cast<float>(x0 + i * sw), static_cast<float>(y0 + j * sh), stone,
                           true);
    }
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
