/*
 * Chooses a player's sprite and pickaxe angle from its state and draws both at the same screen
 * point. Draw tints the drawing and hands the result of Pose to DrawMinerPose, which needs no
 * player, only a pose and a position. Building a pose also advances the walk animation, so an
 * extra call in a frame speeds up the walk.
 */
#include <cmath>
#include <string>

#include "client/base/angles.h"
#include "client/base/resources.h"
#include "client/players/player.h"
#include "client/players/player_color.h"
#include "client/world/map_draw.h"
#include "common/asset_names.h"
#include "kit/draw/graphics.h"

namespace {

constexpr int kSpriteShift = -64;
constexpr double kStillSpeed = 0.1;
constexpr int kWalkFramesPerPose = 4;
constexpr int kWalkPoses = 4;
// A swing sweeps the pickaxe through this many degrees.
constexpr double kSwingSweep = 120;

}  // namespace

const SubImage& CPlayer::Sprite() {
    static constexpr const SubImage* kWalk[kWalkPoses] = {&kMinerWalk0, &kMinerWalk1, &kMinerWalk2,
                                                          &kMinerWalk3};
    if (!joined) return kMinerDamaged;
    if (dead) return kMinerDefeated;
    if (!onGround) {
        walkFrames = 0;
        if (vy >= 0) return kMinerFall;
        return liquidFrames > 0 ? kMinerSwimUp : kMinerJump;
    }
    // Below this speed faceLeft keeps its last value, so a player who stops goes on looking the
    // same way.
    if (std::fabs(vx) >= kStillSpeed) {
        faceLeft = vx < 0;
        // Counts 0 to 3 show the first pose, 4 to 7 the second, and 16 starts over.
        return *kWalk[(walkFrames++ / kWalkFramesPerPose) % kWalkPoses];
    }
    walkFrames = 0;
    return kMinerUsual;
}

MinerPose CPlayer::Pose() {
    MinerPose pose;
    // Sprite may change faceLeft, so it has to run before faceLeft and the swing angle are read.
    pose.sprite = &Sprite();
    pose.faceLeft = faceLeft;
    // Only a player in play swings: a body, or a player who left, holds no pickaxe up.
    pose.swinging = timers[SwingLeft] > 0 && joined && !dead;
    if (pose.swinging) pose.swingDegrees = SwingDegrees();
    return pose;
}

void CPlayer::Draw() {
    // A remote player has no device here, so only local ones are tested for it.
    if ((!remote && HasEmptyDevice()) || gibbed) return;
    SetDrawBrightRgb(PlayerColor(index, kSpriteShift));
    DrawMinerPose(Pose(), static_cast<float>(x - map.drawCameraX),
                  static_cast<float>(y - map.drawCameraY));
    // The brightness stays set for later drawing, which would take on this player's tint without
    // the reset.
    SetDrawBright(255, 255, 255);
}

double CPlayer::SwingDegrees() const {
    // Without a stored length the time left stands in for it, which holds the pickaxe at the start
    // of its sweep.
    const double length = timers[SwingLength] > 0 ? timers[SwingLength] : timers[SwingLeft];
    // p runs from 120 down to 0. Facing right with 10 of 20 frames left, p is 60 and the angle 90,
    // halfway from 30 to 150; the left-hand cases mirror this.
    const double p = timers[SwingLeft] * kSwingSweep / length;
    switch (facing) {
        case FacingRight:
            return 150 - p;
        case FacingLeft:
            return p - 150;
        case FacingUp:
            return faceLeft ? p - 60 : 60 - p;
        default:
            return faceLeft ? p + 120 : 240 - p;
    }
}

void DrawMinerPose(const MinerPose& pose, float sx, float sy) {
    DrawRotaGraph2F(sx, sy, kMinerPivotX, kMinerPivotY, 1.0, 0, GuiImage(*pose.sprite), true,
                    pose.faceLeft);
    if (pose.swinging) {
        DrawRotaGraph2F(sx, sy, kPickaxePivotX, kPickaxePivotY, 1.0, Radians(pose.swingDegrees),
                        GuiImage(kGuiPickaxe), true, false);
    }
}
