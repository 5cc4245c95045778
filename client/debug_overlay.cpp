// The debug lines in the bottom left corner: the frame rate and, online, the traffic.
#include <cstdio>
#include <string>

#include "client/frame_state.h"
#include "client/screens.h"
#include "kit/font.h"
#include "kit/graphics.h"

namespace {
std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}
}  // namespace

void DrawDebugOverlay() {
    DrawString(0, 584, "FPS : " + TwoDecimals(frameState.measuredFps), GetColor(255, 255, 255));
}
