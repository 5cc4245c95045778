// The debug lines in the bottom left corner: the frame rate and, online, the traffic.
#include <cstdio>
#include <string>

#include "client/base/frame_state.h"
#include "client/online/session.h"
#include "client/screens/screens.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"

namespace {
std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}
}  // namespace

void DrawDebugOverlay() {
    const unsigned int white = GetColor(255, 255, 255);
    DrawString(0, 584, "FPS : " + TwoDecimals(frameState.measuredFps), white);
    if (!frameState.onlineActive) return;
    DrawString(0, 568, "SEND : " + TwoDecimals(session.sentPerSecond / 1024.0), white);
    DrawString(0, 552, "RECV : " + TwoDecimals(session.receivedPerSecond / 1024.0), white);
}
