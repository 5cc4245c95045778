#pragma once
#include <cstdint>
#include <vector>

#include "world/map.h"

// The client's map: a CMap that also draws itself (background, cells, light) and turns hits on
// blocks into dust and dig sounds.
class CMapDraw : public CMap {
  public:
    // Also creates the off-screen images the drawing works in.
    void InitBlockTable() override;
    void NewMap() override;
    void ClearMap() override;
    DigResult DigAtPixel(double px, double py, int level, int power) override;
    DigResult Dig(int x, int y, int level, int power) override;
    // Throws dust of blockId's colour; result 2 broken, -1 a splash, else a hit.
    void OnHit(double px, double py, int blockId, int result) override;
    void OnHitCell(int x, int y, int blockId, int result) override;
    bool IsAuthoritative() override;

    // The three layers of the play scene, each frame in this order, with the darkened objects
    // drawn between DrawMap and DrawLightOverlay.
    void DrawBackground();
    void DrawMap();
    void DrawLightOverlay();

    int mapScreen = 0;    // the cells, drawn off-screen each frame
    int lightScreen = 0;  // one texel per visible cell, grey = brightness
    int whitePixel = 0;
    int shineFrame = 0;      // 0..63; the ore shine shows during 0..9
    double drawCameraX = 0;  // world position of the screen's top-left corner
    double drawCameraY = 0;  // a smoothed copy of cameraY
    // The run generator's state just before the latest NewMap: a replay starts from it.
    std::vector<std::uint32_t> generationState;

  private:
    void DrawQuarter(int hx, int hy);
    void StampLight(int cx, int cy, int u, int v);
    int lightView = 0;  // the part of lightScreen that the visible cells cover
};

// The client's one map.
extern CMapDraw map;

// The grey level (0..255) that a cell's light level shows as.
int LightBrightness(int level);
// The crack picture (0..9) of a cell holding damage of a block of hardness.
int CrackStage(int damage, int hardness);
