#include "common/asset_names.h"
#include "tools/asset_generator/paint/figure_raster.h"
#include "tools/asset_generator/sprites/hud_images.h"
#include "tools/asset_generator/tiles/rock_tiles.h"

// The window icon: a pickaxe crossing a patch of earth with a gem, in a rounded frame.
Image PaintWindowIcon() {
    const int size = kGuiIcon.width;
    Image earth = PaintEarth();
    Image icon(size, size);
    const Rgba frame = Opaque(30, 22, 20);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int cx = x < 4 ? 4 - x : (x > size - 5 ? x - (size - 5) : 0);
            int cy = y < 4 ? 4 - y : (y > size - 5 ? y - (size - 5) : 0);
            int corner = cx * cx + cy * cy;
            if (corner > 20) continue;
            icon.Set(x, y,
                     corner > 10 || x == 0 || y == 0 || x == size - 1 || y == size - 1
                         ? frame
                         : earth.Get(x, y));
        }
    // A cyan gem in the lower left.
    const Rgba gem = Opaque(108, 210, 250), gemLight = Opaque(220, 248, 255),
               gemDark = Opaque(40, 120, 170);
    for (int y = 0; y < 7; ++y)
        for (int x = -3 + (y > 2 ? y - 2 : 0); x <= 3 - (y > 2 ? y - 2 : 0); ++x)
            icon.Set(9 + x, 19 + y, y == 0 ? gemLight : (x < 0 ? gem : gemDark));
    icon.Set(8, 20, gemLight);
    // The pickaxe, handle from the lower left to the upper right, head across the top right.
    const Shades wood{Opaque(232, 200, 150), Opaque(196, 150, 96), Opaque(140, 100, 62)};
    const Shades steel{Opaque(250, 252, 255), Opaque(190, 198, 214), Opaque(120, 128, 150)};
    FigureLayer pick(size, size, {16, 16}, 0.0, {0, 0});
    pick.Capsule({8, 26}, {21, 11}, 1.5, wood);
    pick.Shape([&](Vec p) {
        // The head: an arc centred below the handle's top, pointing to both sides.
        double dx = p.x - 21.5, dy = p.y - 10.5;
        double along = (dx - dy) * 0.7071,
               across = (dx + dy) * 0.7071;  // along the handle, across it
        double arch = along + across * across * 0.04;
        double half = 2.2 * (1.0 - (across < 0 ? -across : across) / 12.0);
        if (half <= 0 || arch < -half || arch > half) return kClear;
        return arch > half * 0.3 ? steel.light : (arch < -half * 0.4 ? steel.shade : steel.body);
    });
    pick.Outline(Opaque(26, 22, 30));
    icon.Composite(pick.Pixels(), 0, 0);
    return icon;
}
