/*
 * Keeps the one shared ghost state and answers reads of it, leaving range checks to callers.
 */
#include "client/app/ghost.h"
#include "client/base/frame_state.h"

GhostState ghostState;

bool GhostActive() {
    return ghostState.active;
}

const GhostTrack& CurrentGhostTrack() {
    return ghostState.track;
}

int GhostFrameNow() {
    return frameState.worldFrames - ghostState.playStart;
}
