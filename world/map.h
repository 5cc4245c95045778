#pragma once
#include <cstdint>
#include <span>

#include "world/block_catalogue.h"
#include "world/dig_rules.h"

// Map geometry: cells of 32 x 32 pixels, rows counted down from the surface (row 0).
constexpr int CellSize = 32;
constexpr int kMapWidth = 25;
constexpr int kRingRows = 1000;  // rows held at once; row y and row y + 1000 share storage
constexpr int kEndDepth = 2000;  // the last row of the world
constexpr int BandRows = 20;     // rows per band streamed to online clients
constexpr int kStorageRows = 1024;
constexpr int kStorageColumns = 32;
constexpr int kBandFlagCount = 52;

// Light above the surface, and the lit surface rows: 20 - 2y for rows y < kSurfaceLitRows.
constexpr int kSkyLight = 127;
constexpr int kSurfaceLitRows = 10;

// The map cell holding a world pixel coordinate (floor; values beyond int are clamped).
int PixelToCell(double pixel);
// The centre, in world pixels, of a cell index.
constexpr double CellCentre(int cell) {
    return static_cast<double>(cell) * CellSize + CellSize / 2.0;
}

// A rectangle of block ids received from the server, row by row.
struct CellRect {
    int firstColumn = 0;
    int firstRow = 0;
    int columns = 0;
    int rows = 0;
    std::span<const BlockId> ids;  // columns x rows ids; a shorter span writes nothing
};

// The underground world: block ids, dig damage and light of a 25-column grid, 1000 rows of it
// held as a ring and generated ahead of the deepest player. Reads outside the map return defined
// values and writes outside it are ignored, so no access ever leaves the arrays.
class CMap {
  public:
    CMap();

    // The virtual operations, in this order; the client's renderer overrides all of them.
    virtual void InitBlockTable();
    virtual void NewMap();
    virtual void ClearMap();
    virtual DigResult DigAtPixel(double px, double py, int level, int power);
    // Hits one cell; when it breaks, the block is in lastBroken.
    virtual DigResult Dig(int x, int y, int level, int power);
    virtual void OnHit(double px, double py, int blockId, int result);
    virtual void OnHitCell(int x, int y, int blockId, int result);
    virtual bool IsAuthoritative();
    virtual ~CMap() = default;

    // Reads: rows above the surface are air, undamaged and fully lit; columns are clamped, so
    // anything beyond the sides reads the side wall.
    BlockId GetBlock(int x, int y) const;
    int GetDamage(int x, int y) const;
    int GetLight(int x, int y) const;
    BlockId GetBlockAtPixel(double px, double py) const;
    int GetLightAtPixel(double px, double py) const;
    // Whether the band of rows holding pixel depth py has arrived (always true above the surface).
    bool IsBandLoaded(double py) const;

    // Writes, ignored outside the map; SetBlock never replaces the side-wall block.
    void SetBlock(int x, int y, int id);
    void SetDamage(int x, int y, int value);
    void SetLight(int x, int y, int value);

    // A living player is at pixel depth py: follow it with the camera and generate ahead of it.
    void Reach(double py, bool pushCamera);
    // Moves cameraY toward keeping targetY in the view's middle band (or onto it with snap).
    void FollowCamera(double targetY, bool snap);
    // Floods light of strength n from cell (x, y); a cell keeps the highest level that reached it.
    void SpreadLight(int x, int y, int n);
    void AddLight(int strength, double px, double py);
    // Applies cells received from the server; the wall block is accepted in the wall columns
    // only (elsewhere the cell is cleared).
    void WriteBand(const CellRect& rect);
    // The band holding row y >= 0 is to be fetched again (its cells may differ from the server's).
    void MarkBandMissing(int y);

    // Generation of base layers and of features (caves, liquids, ores, items) over a row range.
    void FillBase(int start, int count);
    void FillFeatures(int start, int count);

    // The storage slot of row y >= 0, and the ring band holding row y >= 0.
    int RingSlot(int y) const;
    int RingBand(int y) const;

    BlockId cells[kStorageRows][kStorageColumns] = {};
    std::uint8_t damage[kStorageRows][kStorageColumns] = {};
    std::uint8_t light[kStorageRows][kStorageColumns] = {};
    std::uint8_t bandLoaded[kBandFlagCount] = {};
    int explosionMode = 0;           // 1 while a bomb blast digs
    std::uint8_t remoteHitMode = 0;  // 1 while another player's hit is replayed
    int width = kMapWidth;
    int ringRows = kRingRows;
    double spawnX = 416;
    double spawnY = -48;
    int nextBaseRow = 0;     // first row whose base layers are not generated yet
    int nextFeatureRow = 0;  // first row whose features are not generated yet
    int reachedRow = -1;     // deepest row reported through Reach
    double deepestY = 0;     // deepest pixel y reported through Reach
    double cameraY = -480;   // world y of the view's top edge
    BlockId lastBroken = 0;  // block removed by the latest breaking Dig
    int endDepth = kEndDepth;
    int difficulty = 1;
    BlockDef blocks[kBlockTableSize];
    BlockId edgeBlock = Bedrock;
    // False once the map was cleared for cells that a server sends: Reach then generates nothing.
    bool generates = true;

  private:
    void Reset();
    // Whether (x, y) is a cell of the map (as opposed to the sky or beyond the side walls).
    bool Inside(int x, int y) const;
    // The two columns that hold the side walls.
    bool IsWallColumn(int x) const;
    // Every cell air, undamaged and dark, and no band loaded.
    void ClearCells();
    static int SurfaceLight(int y);
};
