/*
 * Paints five effect animations, each as a single row of square frames on one sheet. The painters
 * share a pattern: the asset's height gives the frame size and its column count the number of
 * frames, and progress t runs from 0 in the first frame to 1 in the last. Each frame is built on
 * its own small image from stars, crosses, rings or per-pixel noise, then pasted at f * size.
 * Since t divides by frames - 1, a sheet needs at least two columns. Random details come from
 * fixed seeds, so the order of the draws is part of the picture.
 */
#include "tools/asset_generator/sprites/effect_sheets.h"

#include <cmath>

#include "common/asset_names.h"
#include "tools/asset_generator/exact_math.h"
#include "tools/asset_generator/paint/texture.h"
#include "tools/asset_generator/random_source.h"

namespace {
// The fire of the blast, from the white heart to the dull red of cooling smoke.
const Rgba kFire[] = {Opaque(70, 22, 20),   Opaque(140, 38, 24),   Opaque(220, 84, 28),
                      Opaque(255, 160, 48), Opaque(255, 226, 120), Opaque(255, 255, 226)};

// The upper clamp stops just short of 1 so that the index never reaches 6, one past the table. A
// heat of 0.5 gives index 3, the orange, and anything from 1 up still gives 5.
Rgba FireShade(double heat) {
    int index = static_cast<int>(Clamp(heat, 0.0, 0.999) * 6);
    return kFire[index];
}

// Adds a small four-pointed star.
void AddStar(Image& image, int x, int y, int arm, Rgba colour) {
    image.AddLight(x, y, colour);
    for (int k = 1; k <= arm; ++k) {
        // Dividing by arm + 1 keeps the outermost pixel faintly lit: an arm of 2 gives 170 and
        // then 85, not 0.
        Rgba c = WithAlpha(colour, 255 * (arm + 1 - k) / (arm + 1));
        image.AddLight(x + k, y, c);
        image.AddLight(x - k, y, c);
        image.AddLight(x, y + k, c);
        image.AddLight(x, y - k, c);
    }
}

// A plus sign of the given half size and bar thickness, with a darker rim.
void AddCross(Image& image, int cx, int cy, int half, int thick, Rgba colour, double strength) {
    // The loops go one pixel beyond half to leave room for the rim. With half 8 and thick 3 the
    // bars are 17 long and 7 wide, and the rim adds one pixel all round.
    for (int dy = -half - 1; dy <= half + 1; ++dy)
        for (int dx = -half - 1; dx <= half + 1; ++dx) {
            bool inBar = (std::abs(dx) <= thick && std::abs(dy) <= half) ||
                         (std::abs(dy) <= thick && std::abs(dx) <= half);
            bool nearBar = (std::abs(dx) <= thick + 1 && std::abs(dy) <= half + 1) ||
                           (std::abs(dy) <= thick + 1 && std::abs(dx) <= half + 1);
            // The bar must be tested first, because every bar pixel also passes the nearBar test.
            if (inBar)
                image.AddLight(cx + dx, cy + dy,
                               WithAlpha(colour, static_cast<int>(255 * strength)));
            else if (nearBar)
                image.AddLight(cx + dx, cy + dy,
                               WithAlpha(colour, static_cast<int>(90 * strength)));
        }
}

// A ring of the given radius and width, brightest at its middle line.
void AddRing(Image& frame, double cx, double cy, double radius, double width, Rgba colour) {
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            // Distance is taken from the pixel's centre, hence the 0.5, so a ring around size /
            // 2.0 comes out symmetric.
            double d = std::sqrt((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy));
            // Width is the reach to each side of the middle line, not the full thickness: radius
            // 44 and width 2 light distances between 42 and 46. It must not be zero.
            double off = (d - radius) / width;
            if (off > -1 && off < 1) {
                int level = off > -0.4 && off < 0.4 ? 255 : 120;  // two steps, pixel-art style
                frame.AddLight(x, y, WithAlpha(colour, level));
            }
        }
}

Image Strip(const ImageAsset& asset) {
    return Image(asset.width, asset.height);
}
}  // namespace

Image PaintExplosion() {
    const AnimationSheet& anim = kAnimExplosion;
    const int size = anim.image.height, frames = anim.columns;
    Image sheet = Strip(anim.image);
    RandomSource random(401);
    struct Spark {
        double angle, speed;
    };
    std::vector<Spark> sparks;
    // Embers are drawn once, before the frame loop, so each keeps its direction and speed through
    // the whole blast. Angle is drawn before speed; swapping them would change the sheet.
    for (int i = 0; i < 24; ++i) sparks.push_back({random.Unit(), 0.6 + random.Unit() * 0.5});
    const double c = size / 2.0;
    for (int f = 0; f < frames; ++f) {
        double t = f / static_cast<double>(frames - 1);
        // Radius goes from 32 to 82 and is already 69.5 at t = 0.5.
        double radius = 32 + 50 * (1 - (1 - t) * (1 - t));  // fast at first, then slowing
        double heat = 1.15 - t * 0.95;                      // the heart cools frame by frame
        Image frame(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                double dx = x + 0.5 - c, dy = y + 0.5 - c;
                double d = std::sqrt(dx * dx + dy * dy);
                // Adding f to the noise seed gives the edge a new outline in every frame.
                double ragged = radius * (0.82 + 0.3 * TileNoise(x, y, size, 12, 409 + f));
                if (d > ragged) continue;
                double inner = 1 - d / ragged;  // 1 at the centre, 0 at the edge
                double billow = TileFractal(x, y, size, 8, 2, 419 + f) - 0.5;
                // Before the billows are added, the centre has heat * 1.15: about 1.32 in the
                // first frame, which is clamped to the white, and 0.23 in the last, which is the
                // second darkest red.
                double h = heat * (0.35 + inner * 0.8) + billow * 0.35;
                // Only the outer third or so is affected, in the second half of the blast. Pixels
                // pushed below 0.05 are then left unpainted, which opens gaps in the rim.
                if (t > 0.5 && inner < 0.35 && billow < 0) h *= 0.6;  // smoke breaks the rim
                if (h < 0.05) continue;
                frame.Set(x, y, FireShade(h));
            }
        if (f >= 1 && f <= 3)  // the shock wave runs ahead of the fire
            AddRing(frame, c, c, radius + 6 + f * 6, 2.0,
                    WithAlpha(Opaque(255, 220, 160), 200 - f * 50));
        for (const Spark& s : sparks) {  // flying embers
            // All embers start at 0.9 of the radius and spread by speed: with speed 1 an ember
            // ends at 2.1 times the radius.
            double dist = radius * (0.9 + s.speed * t * 1.2);
            // Angles are in turns, so adding a quarter turn makes the sine a cosine. The t * t
            // term below pulls embers down by up to 20 pixels.
            int x = static_cast<int>(c + SineTurns(s.angle + 0.25) * dist);
            int y = static_cast<int>(c + SineTurns(s.angle) * dist + t * t * 20);
            // The last frame has no embers, and the first three have a second, dimmer pixel beside
            // each one.
            if (f < frames - 1) frame.AddLight(x, y, WithAlpha(FireShade(heat), 255));
            if (f < 3) frame.AddLight(x + 1, y, WithAlpha(FireShade(heat), 160));
        }
        sheet.Paste(frame, f * size, 0);
    }
    return sheet;
}

Image PaintHealing() {
    const AnimationSheet& anim = kAnimHeal;
    const int size = anim.image.height, frames = anim.columns;
    Image sheet = Strip(anim.image);
    const Rgba green = Opaque(90, 255, 120), pale = Opaque(210, 255, 220);
    struct Rise {
        int x, y0, half, delay;
    };
    // Fields are the column, starting row, half size and the frame in which the cross appears. The
    // positions are plain pixels and do not scale with the frame size.
    const Rise rises[] = {
        {32, 48, 8, 0}, {15, 52, 5, 1}, {49, 50, 5, 2}, {24, 58, 4, 4}, {42, 58, 4, 3}};
    for (int f = 0; f < frames; ++f) {
        Image frame(size, size);
        double t = f / static_cast<double>(frames - 1);
        if (f < 4) AddRing(frame, 32, 34, 8 + f * 6, 2.5, WithAlpha(green, 220 - f * 50));
        for (const Rise& r : rises) {
            int age = f - r.delay;
            if (age < 0) continue;
            // A cross fades in at 0.5 and 0.75, is full at age 2, then loses 0.14 a frame down to
            // a floor of 0.2. The first one, at age 5, has climbed from row 48 to 28 with strength
            // 0.58.
            double strength = age < 2 ? 0.5 + age * 0.25 : Clamp(1.0 - (age - 2) * 0.14, 0.2, 1.0);
            AddCross(frame, r.x, r.y0 - age * 4, r.half, r.half / 3 + 1, green, strength);
        }
        for (int k = 0; k < 3; ++k)  // sparkles drifting up
            AddStar(frame, 12 + ((f * 7 + k * 19) % 40), 60 - ((f * 5 + k * 23) % 50), 2,
                    WithAlpha(pale, static_cast<int>(255 * (1 - t * 0.5))));
        sheet.Paste(frame, f * size, 0);
    }
    return sheet;
}

Image PaintDiamondBurst() {
    const AnimationSheet& anim = kAnimDiamond;
    const int size = anim.image.height, frames = anim.columns;
    Image sheet = Strip(anim.image);
    const Rgba cyan = Opaque(108, 210, 250), white = Opaque(235, 255, 255);
    const double c = size / 2.0;
    for (int f = 0; f < frames; ++f) {
        Image frame(size, size);
        double t = f / static_cast<double>(frames - 1);
        // Eight rays that shoot out and thin away.
        double reach = 20 + 40 * t;
        for (int ray = 0; ray < 8; ++ray) {
            // Odd frames turn the rays by a sixteenth of a turn, half the gap between two rays, so
            // they flicker.
            double a = ray / 8.0 + 0.0625 * (f % 2);
            // Half-pixel steps leave no holes along a ray after truncation, though a pixel may be
            // lit more than once.
            for (double r = 6; r < reach; r += 0.5) {
                double fade = 1 - (r - 6) / reach;
                // The half thickness at the root falls from 5 in the first frame to 1 in the last;
                // the added 1.0 keeps the ray from vanishing.
                int w = static_cast<int>((1 - t) * 4.0 * fade + 1.0);
                int x = static_cast<int>(c + SineTurns(a + 0.25) * r),
                    y = static_cast<int>(c + SineTurns(a) * r);
                // Rays 0 and 4 run sideways and are thickened vertically, the others horizontally.
                // Thickening along a ray's own direction would leave it thin.
                for (int k = -w; k <= w; ++k)
                    frame.AddLight(x + (ray % 4 == 0 ? 0 : k), y + (ray % 4 == 0 ? k : 0),
                                   WithAlpha(ray % 2 ? cyan : white, static_cast<int>(200 * fade)));
            }
        }
        // The flash at the heart, then a ring.
        if (f < 3) AddStar(frame, static_cast<int>(c), static_cast<int>(c), 14 - f * 3, white);
        AddRing(frame, c, c, 10 + t * 44, 3.5,
                WithAlpha(cyan, static_cast<int>(230 * (1 - t * 0.7))));
        // Glittering diamonds around it.
        for (int k = 0; k < 6; ++k) {
            // The six stars turn by 0.15 of a turn while moving out from 16 to 52 pixels, and
            // their arm length cycles through 3, 4 and 5.
            double a = k / 6.0 + t * 0.15;
            double r = 16 + t * 36;
            AddStar(frame, static_cast<int>(c + SineTurns(a + 0.25) * r),
                    static_cast<int>(c + SineTurns(a) * r), (f + k) % 3 + 3, white);
        }
        sheet.Paste(frame, f * size, 0);
    }
    return sheet;
}

namespace {
// Shared shape of the two level-up effects: a rising column of light with chevrons or bars and
// a burst of stars, in the given colours.
enum class Rising { Chevrons, Bars };

Image PaintLevelUp(const AnimationSheet& anim, Rising kind, Rgba main, Rgba bright, uint32_t seed) {
    const int size = anim.image.height, frames = anim.columns;
    Image sheet = Strip(anim.image);
    const double c = size / 2.0;
    // One generator runs through all frames, so the stars land in new places each time instead of
    // moving.
    RandomSource random(seed);
    for (int f = 0; f < frames; ++f) {
        Image frame(size, size);
        double t = f / static_cast<double>(frames - 1);
        AddRing(frame, c, c + 8, 12 + t * 40, 3.5,
                WithAlpha(main, static_cast<int>(230 * (1 - t * 0.8))));
        if (kind == Rising::Chevrons) {
            for (int k = 0; k < 3; ++k) {  // upward arrows climbing one after another
                // In frame 0 the tips lie 28 and 12 below the centre and 4 above it, and all climb
                // 7 a frame. Those within 8 pixels of the top or bottom are skipped.
                int y = static_cast<int>(c + 28 - f * 7 - k * 16);
                if (y < 8 || y > size - 8) continue;
                // Halving the distance from the middle puts the ends 9 rows below the tip, which
                // makes the arrow point up.
                for (int dx = -18; dx <= 18; ++dx)
                    for (int w = 0; w < 7; ++w)
                        frame.AddLight(static_cast<int>(c) + dx, y + std::abs(dx) / 2 + w,
                                       WithAlpha(w < 2 ? bright : main, 240 - k * 40));
            }
        } else {
            for (int k = -2; k <= 2; ++k) {  // bars of light rising beside the player
                int x = static_cast<int>(c + k * 10);
                // From left to right the bars climb 6, 8, 10, 6 and 8 pixels a frame. Adding 2 to
                // k keeps the remainders from going negative.
                int top = static_cast<int>(c + 30 - f * (6 + (k + 2) % 3 * 2));
                int length = 18 + (k + 2) % 2 * 8;
                for (int y = top; y < top + length; ++y)
                    for (int w = -2; w <= 2; ++w) {
                        // Brightest at the top and fading downward, so each bar trails light as it
                        // rises.
                        double fade = 1.0 - static_cast<double>(y - top) / length;
                        frame.AddLight(x + w, y,
                                       WithAlpha(w > -2 && w < 2 ? bright : main,
                                                 static_cast<int>(230 * fade * (1 - t * 0.5))));
                    }
            }
        }
        for (int k = 0; k < 6; ++k) {
            int x = static_cast<int>(c + random.Signed() * 40),
                y = static_cast<int>(c + 30 - random.Unit() * 60 * (t + 0.2));
            AddStar(frame, x, y, 2 + random.Below(3), WithAlpha(bright, 255));
        }
        sheet.Paste(frame, f * size, 0);
    }
    return sheet;
}
}  // namespace

Image PaintPickaxeLevelUp() {
    return PaintLevelUp(kAnimPickaxeUp, Rising::Chevrons, Opaque(255, 176, 40),
                        Opaque(255, 250, 190), 431);
}

Image PaintArmourLevelUp() {
    return PaintLevelUp(kAnimArmourUp, Rising::Bars, Opaque(90, 150, 255), Opaque(220, 240, 255),
                        433);
}
