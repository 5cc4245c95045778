#include "world/map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// How far the camera may lag behind the deepest point.
constexpr double kFollowMaxAbove = 12800;  // the view stays within 400 rows of the deepest point
constexpr double kFollowSnapOffset = 288;
constexpr double kFollowBandTop = 192;
constexpr double kFollowBandBottom = 384;
constexpr double kFollowRate = 15;

// A received band marks the band half a ring away as stale: its rows are about to be reused.
constexpr int kStaleBandDistance = 500;

}  // namespace

int PixelToCell(double pixel) {
    if (std::isnan(pixel)) return -1;
    const double cell = std::floor(pixel / CellSize);
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(cell, lowest, highest));
}

CMap::CMap() = default;

// ---- The ring and the plain reads and writes ----

int CMap::RingSlot(int y) const {
    return y <= ringRows - 1 ? y : y % ringRows;
}

int CMap::RingBand(int y) const {
    return RingSlot(y) / BandRows;
}

bool CMap::Inside(int x, int y) const {
    return y >= 0 && x >= 0 && x <= width - 1;
}

bool CMap::IsWallColumn(int x) const {
    return x == 0 || x == width - 1;
}

int CMap::SurfaceLight(int y) {
    return y < kSurfaceLitRows ? 20 - 2 * y : 0;
}

BlockId CMap::GetBlock(int x, int y) const {
    if (y < 0) return Air;
    return cells[RingSlot(y)][std::clamp(x, 0, width - 1)];
}

int CMap::GetDamage(int x, int y) const {
    if (y < 0) return 0;
    return damage[RingSlot(y)][std::clamp(x, 0, width - 1)];
}

int CMap::GetLight(int x, int y) const {
    if (y < 0) return kSkyLight;
    return light[RingSlot(y)][std::clamp(x, 0, width - 1)];
}

BlockId CMap::GetBlockAtPixel(double px, double py) const {
    return GetBlock(PixelToCell(px), PixelToCell(py));
}

int CMap::GetLightAtPixel(double px, double py) const {
    return GetLight(PixelToCell(px), PixelToCell(py));
}

bool CMap::IsBandLoaded(double py) const {
    const int row = PixelToCell(py);
    if (row < 0) return true;
    return bandLoaded[RingBand(row / BandRows * BandRows)] != 0;
}

void CMap::SetBlock(int x, int y, int id) {
    if (!Inside(x, y)) return;
    BlockId& cell = cells[RingSlot(y)][x];
    if (cell == edgeBlock) return;
    cell = static_cast<BlockId>(id);
}

void CMap::SetDamage(int x, int y, int value) {
    if (Inside(x, y)) damage[RingSlot(y)][x] = static_cast<std::uint8_t>(value);
}

void CMap::SetLight(int x, int y, int value) {
    if (Inside(x, y)) light[RingSlot(y)][x] = static_cast<std::uint8_t>(value);
}

// ---- Catalogue, reset and new maps ----

void CMap::InitBlockTable() {
    FillBlockTable(blocks);
    edgeBlock = Bedrock;
}

void CMap::Reset() {
    deepestY = 0;
    cameraY = -480;
    width = kMapWidth;
    ringRows = kRingRows;
    reachedRow = -1;
    spawnX = 416;
    spawnY = -48;
    endDepth = kEndDepth;
}

void CMap::ClearMap() {
    Reset();
    generates = false;
    ClearCells();
}

void CMap::ClearCells() {
    std::memset(cells, 0, sizeof cells);
    std::memset(damage, 0, sizeof damage);
    std::memset(light, 0, sizeof light);
    std::memset(bandLoaded, 0, sizeof bandLoaded);
}

// ---- Digging ----

DigResult CMap::DigAtPixel(double px, double py, int level, int power) {
    return Dig(PixelToCell(px), PixelToCell(py), level, power);
}

DigResult CMap::Dig(int x, int y, int level, int power) {
    if (!Inside(x, y)) return DigResult::Nothing;
    const BlockId id = GetBlock(x, y);
    if (id == Air) return DigResult::Nothing;
    const BlockDef& block = blocks[id];
    if (block.kind <= KindEmpty && explosionMode == 0) return DigResult::Nothing;
    // Damage is kept in a wide type here: power may be huge (forced breaks use 999999).
    long long hit = GetDamage(x, y);
    if (level >= block.requiredLevel) hit += power;
    if (hit < block.hardness) {
        SetDamage(x, y, static_cast<int>(std::max(hit, 0LL)));
        return DigResult::Hit;
    }
    if (remoteHitMode != 0) {
        // A replayed hit never breaks: the server's break arrives on its own.
        SetDamage(x, y, block.hardness - 1);
        return DigResult::Hit;
    }
    // The side wall never breaks, whatever level a peer claims: it counts as a hit.
    if (id == edgeBlock) {
        SetDamage(x, y, block.hardness - 1);
        return DigResult::Hit;
    }
    SetBlock(x, y, Air);
    lastBroken = id;
    SetDamage(x, y, 0);
    return DigResult::Broken;
}

void CMap::OnHit(double, double, int, int) {}

void CMap::OnHitCell(int, int, int, int) {}

bool CMap::IsAuthoritative() {
    return true;
}

// ---- Following the players ----

void CMap::FollowCamera(double targetY, bool snap) {
    if (deepestY - kFollowMaxAbove > targetY) targetY = deepestY - kFollowMaxAbove;
    if (snap) {
        cameraY = targetY - kFollowSnapOffset;
    } else if (cameraY > targetY - kFollowBandTop) {
        cameraY += (targetY - kFollowBandTop - cameraY) / kFollowRate;
    } else if (cameraY < targetY - kFollowBandBottom) {
        cameraY += (targetY - kFollowBandBottom - cameraY) / kFollowRate;
    }
}

// ---- Cells from the server ----

void CMap::MarkBandMissing(int y) {
    if (y >= 0) bandLoaded[RingBand(y / BandRows * BandRows)] = 0;
}

void CMap::WriteBand(const CellRect& rect) {
    if (rect.columns <= 0 || rect.rows <= 0) return;
    const auto count = static_cast<std::size_t>(rect.columns) * static_cast<std::size_t>(rect.rows);
    if (rect.ids.size() < count) return;
    const bool fullRows = rect.columns == width;
    for (int r = 0; r < rect.rows; ++r) {
        const long long row = static_cast<long long>(rect.firstRow) + r;
        if (row < 0 || row > std::numeric_limits<int>::max()) continue;
        const int y = static_cast<int>(row);
        for (int c = 0; c < rect.columns; ++c) {
            const long long column = static_cast<long long>(rect.firstColumn) + c;
            if (column < 0 || column > width - 1) continue;
            const int x = static_cast<int>(column);
            BlockId id = rect.ids[static_cast<std::size_t>(r) * rect.columns + c];
            // The wall block inside the map would be a cell nothing can ever break or replace:
            // such a cell stays cleared.
            if (id == edgeBlock && !IsWallColumn(x)) id = Air;
            SetBlock(x, y, id);
            if (fullRows) {
                SetDamage(x, y, 0);
                SetLight(x, y, SurfaceLight(y));
            }
        }
    }
    if (fullRows && rect.firstRow >= 0) {
        bandLoaded[RingBand(rect.firstRow)] = 1;
        const long long stale = static_cast<long long>(rect.firstRow) + kStaleBandDistance;
        if (stale <= std::numeric_limits<int>::max())
            bandLoaded[RingBand(static_cast<int>(stale))] = 0;
    }
}
