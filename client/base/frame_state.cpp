/*
 * Keeps the shared frame state and switches its scenes.
 */
#include "client/base/frame_state.h"

FrameState frameState;

void ChangeScene(int scene) {
    if (frameState.scene != scene) frameState.sceneFrames = 0;
    frameState.scene = scene;
}

void EndRun(int kind) {
    // Once one ending has left Play, a second is ignored.
    if (kind == RunEndNone || frameState.scene != ScenePlay || frameState.onlineActive) return;
    frameState.sceneFrames = 0;
    frameState.scene = kind == RunEndClear ? SceneClear : SceneDefeat;
}
