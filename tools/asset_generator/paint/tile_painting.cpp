/*
 * Builds a material tile and the sheet that repeats it. PaintCobbles scatters points, gives each a
 * shade offset, then colours pixels by their distances to the nearest two: nearly equal means
 * seam, otherwise shade, grain and edge light add up to a ramp index. Points and shades draw from
 * one seeded source, so the order of draws affects the picture.
 */
#include "tools/asset_generator/paint/tile_painting.h"

Image ChipSheetOf(const Image& tile) {
    Image sheet(kTile, kTile * 5);
    for (int k = 0; k < 5; ++k) sheet.Paste(tile, 0, k * kTile);
    return sheet;
}

Image PaintCobbles(const CobbleStyle& style) {
    RandomSource random(style.seed);
    const int size = style.size;
    std::vector<Point> points = ScatterPoints(style.stones, size, random);
    std::vector<int> stoneShade;
    for (size_t i = 0; i < points.size(); ++i)
        stoneShade.push_back(random.Below(3) - 1);  // each stone a little lighter or darker
    Ramp ramp(style.base, 7, style.rampSpread);
    Image tile(size, size);
    auto seamAt = [&](int x, int y) {
        CellHit h = NearestCells(x + 0.5, y + 0.5, points, size);
        return h.second - h.nearest < style.seamWidth;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            CellHit h = NearestCells(x + 0.5, y + 0.5, points, size);
            if (h.second - h.nearest < style.seamWidth) {
                tile.Set(x, y, ramp[0]);
                continue;
            }
            double grain = TileFractal(x, y, size, size / 4, 2, style.seed + 7) - 0.5;
            // 3 is the index of the base colour in the ramp of 7.
            double level =
                3 + stoneShade[h.cell] * style.shadeSpread * 1.5 + grain * style.grain * 4;
            // Edges facing the light are raised, edges facing away sink into shadow.
            if (seamAt(x - 1, y - 1) || seamAt(x, y - 1))
                level += 1.5;
            else if (seamAt(x + 1, y + 1) || seamAt(x, y + 1))
                level -= 1.5;
            int index = static_cast<int>(level + 0.5);
            // Index 0 is kept for seams, so stones stop at 1; the ramp itself clamps the high end.
            tile.Set(x, y, ramp[index < 1 ? 1 : index]);
        }
    return tile;
}

void SprinkleSpecks(Image& tile, int count, Rgba c, uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // x and y come from different bits of one hash; two specks may land on the same pixel.
        uint32_t h = HashPoint(i, 0, seed);
        tile.SetWrapped(static_cast<int>(h % kTile), static_cast<int>((h >> 8) % kTile), c);
    }
}
