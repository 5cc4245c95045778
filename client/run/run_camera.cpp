/*
 * Eases the map's camera down towards the deepest point, then lets a smoothed draw camera trail
 * it.
 */
#include "client/run/run_camera.h"

#include "client/base/frame_state.h"
#include "client/world/map_draw.h"

namespace {
constexpr double kCameraLead = 384;  // the deepest point sits this far below the camera
constexpr double kCameraEase = 15;
constexpr double kDrawCameraSmoothing = 0.9;
}  // namespace

void FollowDeepestPoint() {
    if (map.reachedRow < 0) return;
    double lowest = map.deepestY - kCameraLead;
    // Moves down only. With deepestY 1000 the target is 616, so a camera at 466 moves 150 / 15 =
    // 10, to 476.
    if (map.cameraY < lowest) map.cameraY += (lowest - map.cameraY) / kCameraEase;
    AdvanceRunCamera();
}

void AdvanceRunCamera() {
    // From 100 towards 200 gives 110.
    map.drawCameraY =
        map.drawCameraY * kDrawCameraSmoothing + map.cameraY * (1 - kDrawCameraSmoothing);
    map.drawCameraX = 0;
    ++frameState.runFrames;
}
