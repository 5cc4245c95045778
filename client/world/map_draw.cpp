#include "client/world/map_draw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/base/frame_state.h"
#include "client/base/resources.h"
#include "common/asset_names.h"
#include "kit/core/random.h"
#include "kit/draw/graphics.h"

CMapDraw map;

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr int HalfCell = CellSize / 2;
constexpr int VisibleColumns = (ScreenWidth + CellSize - 1) / CellSize;  // 25
constexpr int VisibleRows = (ScreenHeight + CellSize - 1) / CellSize;    // 19
// The light texture holds one texel per cell; only the corner the view covers (one spare texel
// each way, black) is stretched over the screen.
constexpr int LightTextureSize = 64;
constexpr int LightViewColumns = VisibleColumns + 2;
constexpr int LightViewRows = VisibleRows + 2;
// The chip sheet's drawn tile: its bottom 32 x 32 square.
constexpr int FirstTilePiece = 16;

constexpr int ShineFrames = 64;
constexpr int ShineShownFrames = 10;
constexpr int ShineAlpha = 180;
constexpr int CrackStages = 10;

// Parallax of the background against the cells, and the world y of the surface line it shows.
constexpr float Parallax = 0.85f;
constexpr double SurfaceLineY = 64;
constexpr int FallbackBackgroundSize = 128;

int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// Size of an image, or the fallback when the kit cannot tell.
void SizeOr(int image, int& width, int& height) {
    if (GetGraphSize(image, &width, &height) != 0 || width <= 0 || height <= 0)
        width = height = FallbackBackgroundSize;
}

// The chip pieces of every block, looked up once per frame.
std::array<const ChipSheet*, BlockTableSize> chipCache{};

}  // namespace

int LightBrightness(int level) {
    const int brightness = static_cast<int>((level - 0.5) * 255 / 6);
    return std::clamp(brightness, 0, 255);
}

int CrackStage(int damage, int hardness) {
    return std::min(CrackStages - 1, damage * CrackStages / std::max(1, hardness - 1));
}

// ---- The map's own operations with their visible side ----

void CMapDraw::InitBlockTable() {
    CMap::InitBlockTable();
    // Called once at start-up: the off-screen images live for the whole program.
    mapScreen = MakeScreen(ScreenWidth, ScreenHeight, true);
    lightScreen = MakeScreen(LightTextureSize, LightTextureSize, false);
    lightView = DerivationGraph(0, 0, LightViewColumns, LightViewRows, lightScreen);
    whitePixel = MakeScreen(1, 1, false);
    SetDrawScreen(whitePixel);
    DrawPixel(0, 0, GetColor(255, 255, 255));
    SetDrawScreen(DX_SCREEN_BACK);
}

void CMapDraw::NewMap() {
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
    shineFrame = frameState.loopCounter / 2 % ShineFrames;
    for (int id = 0; id < DefinedBlockCount; ++id) chipCache[id] = &ChipPieces(blocks[id].chip);

    SetDrawScreen(mapScreen);
    ClearDrawScreen();
    const int hx0 = 2 * cx0;
    const int hy0 = 2 * cy0;
    for (int hy = hy0; hy <= hy0 + 2 * (VisibleRows + 1) - 1; ++hy)
        for (int hx = hx0; hx <= hx0 + 2 * VisibleColumns + 1; ++hx) DrawQuarter(hx, hy);

    SetDrawScreen(lightScreen);
    ClearDrawScreen();
    for (int v = 0; v <= VisibleRows; ++v)
        for (int u = 0; u <= VisibleColumns; ++u) StampLight(cx0 + u, cy0 + v, u, v);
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
    const int q = (hx - 2 * cx) + 2 * (hy - 2 * cy);
    const double sx = static_cast<double>(hx) * HalfCell - drawCameraX;
    const double sy = static_cast<double>(hy) * HalfCell - drawCameraY;
    const float fx = static_cast<float>(sx);
    const float fy = static_cast<float>(sy);

    const ChipSheet* sheet = chipCache[id];
    const int piece = sheet != nullptr ? (*sheet)[FirstTilePiece + q] : 0;
    if (piece <= 0) {
        const int left = static_cast<int>(std::floor(sx));
        const int top = static_cast<int>(std::floor(sy));
        DrawBox(left, top, left + HalfCell, top + HalfCell, GetColor(50, 180, 20), true);
    } else if (block.kind == KindLava) {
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
        DrawRectGraphF(fx, fy, stage * CellSize + q % 2 * HalfCell, q / 2 * HalfCell, HalfCell,
                       HalfCell, GuiImage(kGuiCracks.stem), true, false);
    }

    const bool shines = block.oreTier > 0 || block.itemKind > 0;
    if (q == 3 && shines && shineFrame < ShineShownFrames) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, ShineAlpha);
        DrawRectGraphF(fx - HalfCell, fy - HalfCell, shineFrame * CellSize, 0, CellSize, CellSize,
                       GuiImage(kGuiShine.stem), true, false);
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
        return static_cast<int>(
            std::floor(std::floor(camera / CellSize) * CellSize - camera + 0.5));
    };
    const int ox = corner(drawCameraX);
    const int oy = corner(drawCameraY);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    SetDrawBlendMode(DX_BLENDMODE_MUL, 255);
    DrawExtendGraph(ox, oy, ox + LightViewColumns * CellSize, oy + LightViewRows * CellSize,
                    lightView, true);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void CMapDraw::DrawBackground() {
    constexpr float W = ScreenWidth;
    constexpr float H = ScreenHeight;
    const double cx = drawCameraX;
    const double cy = drawCameraY;
    SetDrawMode(DX_DRAWMODE_BILINEAR);

    const int stone = BackgroundImage(kBgCaveWall.stem);
    const int surface = BackgroundImage(kBgSurface.stem);
    int sw = 0, sh = 0, fw = 0, fh = 0;
    SizeOr(stone, sw, sh);
    SizeOr(surface, fw, fh);

    const double line = (SurfaceLineY - H / 2 - cy) * Parallax + H / 2;
    if (line >= 0) {
        DrawBox(0, 0, ScreenWidth, ScreenHeight, GetColor(50, 180, 255), true);
        const double top = (SurfaceLineY - H - cy) * Parallax + H - fh;
        const double left = std::fmod((-W / 2 - cx) * Parallax + W / 2 - fw, -fw);
        for (int i = 0; i < ScreenWidth / fw + 2; ++i)
            DrawGraphF(static_cast<float>(left + i * fw), static_cast<float>(top), surface, true);
    }
    if (line <= H) {
        const double x0 = std::fmod((-W - cx) * Parallax + W / 2 - sw, -sw);
        const double y0 = std::max(std::fmod(line, -sh), line);
        for (int j = 0; j < ScreenHeight / sh + 2; ++j)
            for (int i = 0; i < ScreenWidth / sw + 2; ++i)
                DrawGraphF(static_cast<float>(x0 + i * sw), static_cast<float>(y0 + j * sh), stone,
                           true);
    }
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
