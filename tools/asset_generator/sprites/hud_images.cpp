#include "tools/asset_generator/sprites/hud_images.h"

#include <vector>

#include "common/asset_names.h"
#include "tools/asset_generator/exact_math.h"
#include "tools/asset_generator/paint/texture.h"
#include "tools/asset_generator/random_source.h"

namespace {
constexpr int kCell = 32;
constexpr int kStages = 10;

struct Segment {
    int x0, y0, x1, y1;
    int stage;  // the first stage that shows it
};

// A crack network grown outward from near the centre: each stage lengthens every crack and
// sometimes forks one, so a later stage always contains every line of the earlier ones.
std::vector<Segment> GrowCracks() {
    RandomSource random(307);
    std::vector<Segment> segments;
    struct Tip {
        double x, y, heading;
    };
    std::vector<Tip> tips = {{15.5, 15.5, 0.08}, {15.5, 15.5, 0.45}, {15.5, 15.5, 0.78}};
    for (int stage = 0; stage < kStages; ++stage) {
        std::vector<Tip> next;
        for (const Tip& tip : tips) {
            double length = stage == 0 ? 1.6 : 1.6 + random.Unit() * 1.6;
            double heading = tip.heading + random.Signed() * 0.1;
            double nx = tip.x + SineTurns(heading + 0.25) * length;
            double ny = tip.y + SineTurns(heading) * length;
            if (nx < 1.5 || nx > 30.5 || ny < 1.5 || ny > 30.5) continue;  // reached the edge
            segments.push_back({static_cast<int>(tip.x), static_cast<int>(tip.y),
                                static_cast<int>(nx), static_cast<int>(ny), stage});
            next.push_back({nx, ny, heading});
            if (stage >= 2 && random.Chance(0.4))  // fork
                next.push_back({nx, ny, heading + (random.Chance(0.5) ? 0.2 : -0.2)});
        }
        if (stage == 2 || stage == 4 || stage == 6)  // a fresh crack from the middle
            next.push_back({15.5, 15.5, 0.2 + stage * 0.13});
        tips = next;
    }
    return segments;
}
}  // namespace

Image PaintCracks() {
    const Rgba dark = Opaque(18, 12, 16), lit = WithAlpha(Opaque(255, 250, 235), 90);
    std::vector<Segment> segments = GrowCracks();
    Image sheet(kCell * kStages, kCell);
    for (int stage = 0; stage < kStages; ++stage) {
        Image cell(kCell, kCell);
        // The last stages knock chips out around the centre.
        if (stage >= 7) {
            double r = 2.0 + (stage - 7) * 1.6;
            PaintEllipseWrapped(cell, 16, 16, r, r * 0.8,
                                [&](double, double) { return WithAlpha(dark, 150); });
        }
        for (const Segment& s : segments) {
            if (s.stage > stage) continue;
            bool wide = stage - s.stage >= 3;  // old cracks widen
            WalkLine(s.x0, s.y0, s.x1, s.y1, [&](int x, int y) {
                cell.Blend(x + 1, y + 1, lit);
                cell.Set(x, y, dark);
                if (wide) cell.Set(x + 1, y, dark);
            });
        }
        sheet.Paste(cell, stage * kCell, 0);
    }
    return sheet;
}

Image PaintShine() {
    Image sheet(kCell * kStages, kCell);
    for (int frame = 0; frame < kStages; ++frame) {
        // The band crosses the cell along x + y from before the corner to past the far one.
        double centre = -8.0 + frame * 80.0 / (kStages - 1);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                double d = (x + y) - centre;
                double strength = 0;
                if (d > -3 && d < 3) strength = 1.0 - (d < 0 ? -d : d) / 3.0;
                if (d > 5 && d < 7) strength = 0.5;  // a thin trailing line
                if (strength > 0)
                    sheet.Set(frame * kCell + x, y,
                              WithAlpha(Opaque(255, 255, 240), static_cast<int>(strength * 220)));
            }
        // A twinkle at the middle of the sweep.
        if (frame >= 3 && frame <= 6) {
            int arm = frame == 4 || frame == 5 ? 4 : 2;
            int cx = frame * kCell + 20, cy = 11;
            for (int k = -arm; k <= arm; ++k) {
                int a = 255 - (k < 0 ? -k : k) * 45;
                sheet.Set(cx + k, cy, WithAlpha(Opaque(255, 255, 255), a));
                sheet.Set(cx, cy + k, WithAlpha(Opaque(255, 255, 255), a));
            }
        }
    }
    return sheet;
}

Image PaintDust() {
    Image dust(kGuiDust.width, kGuiDust.height);
    // A rough round grain: solid core, soft edge, a slightly darker lower right.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double dx = x + 0.5 - 8, dy = y + 0.5 - 8;
            double d = (dx * dx + dy * dy) / 36.0 + (HashUnit(x, y, 331) - 0.5) * 0.25;
            if (d >= 1.0) continue;
            int grey = (dx + dy > 3) ? 205 : 255;
            int alpha = d < 0.6 ? 255 : static_cast<int>((1.0 - d) / 0.4 * 255);
            dust.Set(x, y, WithAlpha(Opaque(grey, grey, grey), alpha));
        }
    return dust;
}

Image PaintGauge() {
    Image gauge(kGuiGauge.width, kGuiGauge.height);
    const Rgba frameLight = Opaque(250, 250, 250), frameDark = Opaque(176, 176, 176);
    const Rgba well = WithAlpha(Opaque(18, 18, 26), 200);
    // Rows 2..13 hold the bar; rows 1 and 14 are the frame lines.
    auto fillShade = [](int y) {
        if (y == 3) return Opaque(255, 255, 255);
        if (y <= 7) return Opaque(236, 236, 236);
        return Opaque(200, 200, 200);
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Fill (16..31): the bar's colour, brighter on top.
            if (y >= 3 && y <= 12) gauge.Set(16 + x, y, fillShade(y));
            // Background (32..47): a dark, translucent well.
            if (y >= 2 && y <= 13) gauge.Set(32 + x, y, well);
            // Frame (48..63): top and bottom lines and a faint gloss along the top.
            if (y == 1) gauge.Set(48 + x, y, frameLight);
            if (y == 14) gauge.Set(48 + x, y, frameDark);
            if (y == 3) gauge.Set(48 + x, y, WithAlpha(Opaque(255, 255, 255), 60));
        }
    // Caps: half discs closing the bar, a well inside a frame, the right cap mirrored.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double dx = x + 0.5 - 16.0, dy = y + 0.5 - 8.0;
            double d = dx * dx + dy * dy;
            Rgba c = kClear;
            if (d <= 6.6 * 6.6 && d > 5.6 * 5.6)
                c = dy > 2 ? frameDark : frameLight;
            else if (d <= 5.6 * 5.6 && y >= 2 && y <= 13)
                c = well;
            if (x < 8) c = kClear;
            gauge.Set(x, y, c);
            gauge.Set(79 - x, y, c);
        }
    return gauge;
}

Image PaintCursor() {
    Image cursor(kGuiCursor.width, kGuiCursor.height);
    const Rgba line = Opaque(255, 255, 255), soft = WithAlpha(Opaque(255, 255, 255), 110);
    for (int i = 1; i < 31; ++i) {  // a thin frame...
        cursor.Set(i, 1, soft);
        cursor.Set(i, 30, soft);
        cursor.Set(1, i, soft);
        cursor.Set(30, i, soft);
    }
    for (int i = 0; i < 9; ++i)  // ...with bold corners
        for (int t = 0; t < 2; ++t) {
            cursor.Set(i, t, line), cursor.Set(t, i, line);
            cursor.Set(31 - i, t, line), cursor.Set(31 - t, i, line);
            cursor.Set(i, 31 - t, line), cursor.Set(t, 31 - i, line);
            cursor.Set(31 - i, 31 - t, line), cursor.Set(31 - t, 31 - i, line);
        }
    return cursor;
}

Image PaintBombIcon() {
    Image bomb(kGuiBomb.width, kGuiBomb.height);
    Ramp body(Opaque(56, 56, 70), 5, 0.7);
    const Rgba outline = Opaque(12, 10, 18);
    PaintEllipseWrapped(bomb, 7.5, 9.5, 6.2, 6.2, [&](double, double) { return outline; });
    PaintEllipseWrapped(bomb, 7.5, 9.5, 5.3, 5.3, [&](double u, double v) {
        double light = -(u + v) * 0.7;
        return body[light > 0.5 ? 3 : (light > -0.2 ? 2 : 1)];
    });
    bomb.Set(5, 7, body[4]);
    bomb.Set(5, 6, body[4]);
    bomb.Set(6, 6, body[4]);
    bomb.FillRect(9, 3, 3, 2, Opaque(120, 116, 110));  // the cap
    bomb.Set(12, 2, Opaque(180, 150, 100));            // the fuse
    bomb.Set(13, 1, Opaque(255, 220, 90));             // its spark
    bomb.Set(14, 1, Opaque(255, 150, 40));
    bomb.Set(13, 0, Opaque(255, 150, 40));
    bomb.Set(14, 2, Opaque(255, 250, 200));
    return bomb;
}
