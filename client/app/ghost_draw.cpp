// The ghost on the screen: a pale, translucent miner in a glowing rim, and while it cannot be
// seen a corner line with its lead.
#include <string>

#include "client/app/ghost.h"
#include "client/base/frame_state.h"
#include "client/base/screen_size.h"
#include "client/base/text_draw.h"
#include "client/players/player.h"
#include "client/world/map_draw.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"

namespace {

constexpr int kGhostAlpha = 110;  // about 43 %: the ground shows through it
constexpr int kGhostRed = 170, kGhostGreen = 210, kGhostBlue = 255;
// The rim: the miner's shape added in a light blue a pixel out on every side, so that the ghost
// stands out of brown dirt as well as of the dark, and still lets the ground show through.
constexpr int kRimAlpha = 150;
constexpr int kRimRed = 90, kRimGreen = 170, kRimBlue = 255;
constexpr float kRimOffsets[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr int kMarkerX = 8, kMarkerY = 586;
// A miner this far beyond the screen's edge cannot be seen at all.
constexpr float kSpriteReach = 32;

const GhostFrame* FrameNow() {
    const GhostTrack& track = CurrentGhostTrack();
    const int at = GhostFrameNow();
    return at >= 0 && at < static_cast<int>(track.frames.size()) ? &track.frames[at] : nullptr;
}

bool InSight(const GhostFrame& frame, float* sx, float* sy) {
    *sx = frame.x - static_cast<float>(map.drawCameraX);
    *sy = frame.y - static_cast<float>(map.drawCameraY);
    const bool across = -kSpriteReach < *sx && *sx < kScreenWidth + kSpriteReach;
    const bool down = -kSpriteReach < *sy && *sy < kScreenHeight + kSpriteReach;
    return across && down;
}

bool RunOnScreen() {
    return frameState.scene == ScenePlay || frameState.scene == SceneDefeat ||
           frameState.scene == SceneClear;
}

// "+12 m": the ghost is twelve metres deeper; "-5 m": five metres behind.
std::string LeadText(int rows) {
    return (rows > 0 ? "+" : "") + std::to_string(rows) + " m";
}

}  // namespace

void DrawGhost() {
    if (!GhostActive() || !RunOnScreen()) return;
    const GhostFrame* frame = FrameNow();
    float sx = 0, sy = 0;
    if (!frame || !InSight(*frame, &sx, &sy)) return;
    MinerPose pose;
    pose.sprite = CurrentGhostTrack().sprites[frame->sprite];
    pose.faceLeft = (frame->flags & kGhostFaceLeft) != 0;
    pose.swinging = (frame->flags & kGhostSwinging) != 0;
    pose.swingDegrees = frame->swingDegrees;
    SetDrawBlendMode(DX_BLENDMODE_ADD, kRimAlpha);
    SetDrawBright(kRimRed, kRimGreen, kRimBlue);
    for (const auto& [dx, dy] : kRimOffsets) DrawMinerPose(pose, sx + dx, sy + dy);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kGhostAlpha);
    SetDrawBright(kGhostRed, kGhostGreen, kGhostBlue);
    DrawMinerPose(pose, sx, sy);
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawGhostMarker() {
    if (!GhostActive() || frameState.scene != ScenePlay) return;
    const GhostFrame* frame = FrameNow();
    float sx = 0, sy = 0;
    if (frame && InSight(*frame, &sx, &sy)) return;
    const int ghostRow = frame ? frame->reachedRow : CurrentGhostTrack().finalRow;
    // Bold, in the ghost's colour: the ground behind the corner is busy.
    DrawTextAlignedBold(kMarkerX, kMarkerY, GetColor(kGhostRed, kGhostGreen, kGhostBlue), 0,
                        AlignLeft, 0.9, 0.9,
                        Fill(Tr("ゴースト %s"), {LeadText(ghostRow - map.reachedRow)}));
}
