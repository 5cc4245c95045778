/*
 * Arranges pictures on a sheet, enlarges it and returns what WritePng reports. Chips sit six to a
 * row as repeated tiles; other pictures are stacked downwards over a checkerboard. Layout comes
 * before enlargement, so the 4-pixel gaps grow with the scale.
 */
#include "tools/asset_generator/preview.h"

#include <algorithm>

#include "tools/asset_generator/tile_painting.h"

namespace {
Rgba Checker(int x, int y) {
    // Squares are 8 pixels wide: (7, 0) sums to 0 and is light, (8, 0) sums to 1 and is dark.
    return ((x / 8 + y / 8) % 2) ? Opaque(70, 70, 80) : Opaque(100, 100, 112);
}
}  // namespace

bool WriteChipPreview(const std::vector<NamedImage>& chips, const std::string& path) {
    const int block = kTile * 3 + 8, across = 6, scale = 2;
    int rows = (static_cast<int>(chips.size()) + across - 1) / across;
    Image sheet(across * block, rows * block, Opaque(20, 20, 24));
    for (size_t i = 0; i < chips.size(); ++i) {
        Image tile = chips[i].image.Crop(0, kTile * 4, kTile, kTile);
        int ox = static_cast<int>(i % across) * block + 4,
            oy = static_cast<int>(i / across) * block + 4;
        for (int ty = 0; ty < 3; ++ty)
            for (int tx = 0; tx < 3; ++tx) sheet.Paste(tile, ox + tx * kTile, oy + ty * kTile);
    }
    return WritePng(sheet.Enlarged(scale), path);
}

bool WritePicturePreview(const std::vector<NamedImage>& pictures, int scale,
                         const std::string& path) {
    // height starts as the top gap, and each picture adds a gap below: heights 16 and 32 need 4 +
    // 20 + 36 = 60.
    int width = 0, height = 4;
    for (const NamedImage& p : pictures) {
        width = std::max(width, p.image.Width() + 8);
        height += p.image.Height() + 4;
    }
    Image sheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.Set(x, y, Checker(x, y));
    int y = 4;
    for (const NamedImage& p : pictures) {
        sheet.Composite(p.image, 4, y);
        y += p.image.Height() + 4;
    }
    return WritePng(sheet.Enlarged(scale), path);
}
