/*
 * Draws the miner as a jointed figure and lays his ten poses out on one sheet, and draws his
 * pickaxe separately. Each pose function only fills in joint angles; PaintMiner turns them into
 * points by way of Bend, paints limbs, body and head onto separate layers, and composites those
 * from far to near. All measures are pixels in a 32 x 32 frame with y pointing down, and he faces
 * right.
 */
#include "tools/asset_generator/sprites/miner_sprites.h"

#include "common/asset_names.h"
#include "tools/asset_generator/exact_math.h"
#include "tools/asset_generator/paint/figure_raster.h"

namespace {
// Light greys: tinting multiplies, so the lightest parts take the player's colour fully.
const Shades kHelmet{Opaque(255, 255, 255), Opaque(232, 232, 236), Opaque(178, 178, 188)};
const Shades kSkin{Opaque(255, 242, 232), Opaque(240, 222, 208), Opaque(200, 182, 170)};
const Shades kJacket{Opaque(246, 246, 246), Opaque(216, 216, 220), Opaque(168, 168, 178)};
// The far arm and leg use darker greys than the near ones, 172 against 216 in the jacket's middle
// tone, so the two sides stay apart.
const Shades kJacketBack{Opaque(196, 196, 202), Opaque(172, 172, 180), Opaque(140, 140, 150)};
const Shades kTrousers{Opaque(176, 176, 186), Opaque(146, 146, 158), Opaque(112, 112, 126)};
const Shades kTrousersBack{Opaque(140, 140, 152), Opaque(120, 120, 134), Opaque(96, 96, 110)};
const Shades kBoots{Opaque(120, 116, 120), Opaque(92, 88, 96), Opaque(70, 66, 76)};
const Shades kGlove{Opaque(236, 232, 226), Opaque(206, 200, 194), Opaque(160, 154, 150)};
const Rgba kOutline = Opaque(38, 34, 46);
const Rgba kEye = Opaque(30, 26, 36);
const Rgba kLamp = Opaque(255, 255, 214);
const Rgba kBelt = Opaque(92, 88, 100);

// Joint angles in turns from straight down, positive toward the way he faces.
struct Pose {
    double lean = 0;  // the body's tilt
    // Knee and elbow values are bends relative to the limb's upper part, not directions of their
    // own.
    double backThigh = 0, backKnee = 0, frontThigh = 0, frontKnee = 0;
    double backArm = 0, backElbow = 0, frontArm = 0, frontElbow = 0;
    // Negative values raise the body, as in the jump.
    double bob = 0;  // body lowered by this many pixels
    bool hurt = false;
    double rotation = 0;  // the whole figure turned (for lying down)
    Vec shift{0, 0};
};

struct Limb {
    Vec root, joint, end;
};
// The lower part's direction is the sum of both angles. In the jump the front thigh is at 0.14 and
// the knee at -0.22, so the shin points to -0.08, slightly backward.
Limb Bend(Vec root, double upper, double angle, double lower, double bend) {
    Vec joint = root + Heading(angle) * upper;
    return {root, joint, joint + Heading(angle + bend) * lower};
}

void PaintLeg(FigureLayer& layer, const Limb& leg, const Shades& cloth) {
    layer.Capsule(leg.root, leg.joint, 1.9, cloth);
    layer.Capsule(leg.joint, leg.end, 1.7, cloth);
    // The boot's offsets are fixed, so the toe points forward however the shin is bent.
    layer.Capsule(leg.end + Vec{-0.4, 0.2}, leg.end + Vec{1.8, 0.4}, 1.5, kBoots);
}

void PaintArm(FigureLayer& layer, const Limb& arm, const Shades& sleeve) {
    layer.Capsule(arm.root, arm.joint, 1.5, sleeve);
    layer.Capsule(arm.joint, arm.end, 1.4, sleeve);
    // Painted last and a little wider than the sleeve, so the glove covers its end.
    layer.Disc(arm.end, 1.6, kGlove);
}

// Each layer gets its own outline before compositing. That keeps a dark line between the near arm
// and the jacket behind it; a single outline at the end would only follow the whole silhouette.
Image PaintMiner(const Pose& pose) {
    const Vec pivot{kMinerPivotX, kMinerPivotY};
    Vec hip{16.0, 22.0 + pose.bob};
    // Half a turn from straight down is straight up. With no lean or bob the hip at (16, 22) puts
    // the neck at (16, 16.5), the shoulder at (16, 17) and the head at (16.5, 11.7).
    Vec up = Heading(pose.lean + 0.5);  // from hip toward the head
    Vec neck = hip + up * 5.5;
    Vec shoulder = hip + up * 5.0;
    Vec head = hip + up * 10.3 + Vec{0.5, 0};
    // Every layer gets the same pivot, rotation and shift, so the parts stay joined when the
    // figure is turned.
    auto layer = [&] { return FigureLayer(32, 32, pivot, pose.rotation, pose.shift); };

    FigureLayer back = layer();
    PaintLeg(back, Bend(hip + Vec{-0.5, 0}, 4.0, pose.backThigh, 3.8, pose.backKnee),
             kTrousersBack);
    PaintArm(back, Bend(shoulder, 3.6, pose.backArm, 3.4, pose.backElbow), kJacketBack);
    back.Outline(kOutline);

    FigureLayer body = layer();
    // The near leg goes on before the jacket, which then covers the top of the thigh.
    PaintLeg(body, Bend(hip + Vec{0.5, 0}, 4.0, pose.frontThigh, 3.8, pose.frontKnee), kTrousers);
    body.Capsule(hip, neck, 4.3, kJacket);
    // Belt across the waist.
    body.Shape([&](Vec p) {
        // Projects the point onto the line from hip to head, so the belt tilts with the body. What
        // remains in d is the distance from that line; 4.5 is just over the jacket's 4.3, so the
        // belt spans its full width.
        double along = (p - hip).x * up.x + (p - hip).y * up.y;
        Vec d = p - (hip + up * along);
        return along > 0.6 && along < 1.9 && d.x * d.x + d.y * d.y < 4.5 * 4.5 ? kBelt : kClear;
    });
    body.Outline(kOutline);

    FigureLayer headLayer = layer();
    headLayer.Disc(head, 4.9, kSkin);
    // Helmet: a dome over the head, a brim reaching forward, a lamp at the front.
    headLayer.Shape([&](Vec p) {
        Vec d = p - (head + Vec{-0.3, -1.6});
        bool dome = d.x * d.x + d.y * d.y <= 5.8 * 5.8 && d.y < -0.2;
        // The brim reaches 7.0 forward but only 5.9 back, which shows the way he faces.
        bool brim = d.y >= -0.2 && d.y < 1.1 && d.x > -5.9 && d.x < 7.0;
        if (!dome && !brim) return kClear;
        if (brim) return kHelmet.shade;
        return d.x + d.y < -4.0 ? kHelmet.light : (d.x - d.y > 6.0 ? kHelmet.shade : kHelmet.body);
    });
    headLayer.Shape([&](Vec p) {
        // The lamp's centre lies about 5.7 from the dome's centre, almost on its 5.8 edge, so half
        // of it juts out.
        Vec d = p - (head + Vec{4.9, -3.9});
        return d.x * d.x + d.y * d.y <= 1.9 * 1.9 ? kLamp : kClear;
    });
    headLayer.Outline(kOutline);
    // The eye looks the way he faces; hurt, it squeezes shut.
    headLayer.Shape([&](Vec p) {
        Vec d = p - (head + Vec{2.6, 1.0});
        // The open eye is one pixel wide and two high; the shut one swaps these.
        if (pose.hurt) return (d.y > -0.5 && d.y < 0.5 && d.x > -1.0 && d.x < 1.0) ? kEye : kClear;
        return (d.x > -0.5 && d.x < 0.5 && d.y > -1.0 && d.y <= 1.0) ? kEye : kClear;
    });

    FigureLayer front = layer();
    PaintArm(front, Bend(shoulder, 3.6, pose.frontArm, 3.4, pose.frontElbow), kJacket);
    front.Outline(kOutline);

    Image frame(32, 32);
    // The order sets what hides what: the near arm comes last so that it can pass in front of the
    // face.
    frame.Composite(back.Pixels(), 0, 0);
    frame.Composite(body.Pixels(), 0, 0);
    frame.Composite(headLayer.Pixels(), 0, 0);
    frame.Composite(front.Pixels(), 0, 0);
    return frame;
}

Pose Standing() {
    Pose p;
    p.backThigh = -0.02, p.frontThigh = 0.02;
    p.backArm = -0.04, p.backElbow = 0.04, p.frontArm = 0.03, p.frontElbow = 0.06;
    return p;
}

// Frame indexes the tables directly and must be 0 to 3.
Pose Walking(int frame) {
    // Contact, passing, contact (other leg), passing.
    static const double kThigh[4] = {0.09, 0.0, -0.09, 0.0};
    static const double kKnee[4] = {-0.02, -0.12, -0.08, -0.02};
    static const double kBob[4] = {0.0, -1.0, 0.0, -1.0};
    Pose p;
    // The far leg runs half a cycle behind: in frame 0 the near thigh is at 0.09 and the far one
    // at -0.09.
    int other = (frame + 2) % 4;
    p.lean = 0.015;
    p.frontThigh = kThigh[frame], p.frontKnee = kKnee[frame];
    p.backThigh = kThigh[other], p.backKnee = kKnee[other];
    // Each arm swings against the leg on its own side, a little further than the thigh.
    p.frontArm = -kThigh[frame] * 1.2, p.frontElbow = 0.08;
    p.backArm = -kThigh[other] * 1.2, p.backElbow = 0.08;
    p.bob = kBob[frame];
    return p;
}

Pose Jumping() {
    Pose p;
    p.bob = -1.5;
    p.frontThigh = 0.14, p.frontKnee = -0.22, p.backThigh = 0.05, p.backKnee = -0.16;
    p.frontArm = 0.22, p.frontElbow = 0.12, p.backArm = -0.15, p.backElbow = 0.1;
    return p;
}

Pose Falling() {
    Pose p;
    p.bob = -1.0;
    p.frontThigh = 0.06, p.frontKnee = -0.04, p.backThigh = -0.06, p.backKnee = -0.04;
    // Angles beyond a quarter turn lift both arms above the horizontal, one on each side.
    p.frontArm = 0.3, p.frontElbow = 0.08, p.backArm = -0.36, p.backElbow = -0.06;
    return p;
}

Pose Swimming() {
    Pose p;
    p.bob = -0.5;
    p.frontThigh = 0.07, p.frontKnee = -0.1, p.backThigh = -0.08, p.backKnee = -0.04;
    // Both arms end up close to half a turn, which is straight up, one slightly to each side.
    p.frontArm = 0.46, p.frontElbow = 0.02, p.backArm = 0.54, p.backElbow = -0.02;
    return p;
}

Pose Hurt() {
    Pose p;
    p.lean = -0.05;
    p.bob = 0.5;
    p.hurt = true;
    p.frontThigh = 0.08, p.frontKnee = -0.08, p.backThigh = -0.05, p.backKnee = -0.02;
    p.frontArm = 0.26, p.frontElbow = 0.1, p.backArm = -0.26, p.backElbow = -0.08;
    return p;
}

Pose Defeated() {
    // Lying on his back along the floor of the frame, head to the left.
    Pose p = Standing();
    p.hurt = true;
    p.frontArm = 0.1, p.backArm = -0.08;
    p.rotation = -0.25;
    // The quarter turn alone would leave him lying in mid-frame, so the shift lowers him by 10.
    p.shift = {1.0, 10.0};
    return p;
}
}  // namespace

Image PaintMinerSheet() {
    Image sheet(kGuiMiner.width, kGuiMiner.height);
    // The order fixes each pose's cell, four to a row: the hurt pose, index 8, lands in the first
    // column of the third row. Anything that picks cells by position depends on it.
    const Pose poses[] = {Standing(), Jumping(),  Falling(),  Swimming(), Walking(0),
                          Walking(1), Walking(2), Walking(3), Hurt(),     Defeated()};
    for (int i = 0; i < 10; ++i) sheet.Paste(PaintMiner(poses[i]), (i % 4) * 32, (i / 4) * 32);
    return sheet;
}

Image PaintPickaxe() {
    const Shades wood{Opaque(240, 226, 206), Opaque(214, 196, 172), Opaque(168, 150, 130)};
    const Shades steel{Opaque(255, 255, 255), Opaque(220, 224, 232), Opaque(160, 166, 180)};
    FigureLayer layer(kGuiPickaxe.width, kGuiPickaxe.height, {16, 24}, 0.0, {0, 0});
    layer.Capsule({16, 41}, {16, 8}, 1.3, wood);
    // The head: a curved blade across the top of the handle, pointed at both ends.
    layer.Shape([&](Vec p) {
        double x = p.x - 16.0;
        // At x = 10 the middle line has dropped from 7.5 to 10.3 and the half thickness has shrunk
        // from 2.4 to about 0.75; it reaches zero at 14.5, which forms the points.
        double centre = 7.5 + x * x * 0.028;  // arches downward toward the points
        double half = 2.4 * (1.0 - (x < 0 ? -x : x) / 14.5);
        if (half <= 0 || p.y < centre - half || p.y > centre + half) return kClear;
        return p.y < centre - half * 0.3 ? steel.light
                                         : (p.y > centre + half * 0.4 ? steel.shade : steel.body);
    });
    layer.Capsule({16, 5.5}, {16, 9.5}, 2.0, steel);  // the socket round the handle
    // Outlined once, after all parts are on, so no dark line separates handle, head and socket.
    layer.Outline(kOutline);
    return layer.Pixels();
}
