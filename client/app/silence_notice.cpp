#include "client/app/silence_notice.h"

#include "client/online/session.h"
#include "client/screens/screens.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/core/clock.h"
#include "kit/draw/graphics.h"

namespace {
// More than two of the server's status messages (one every three seconds) missing: a lost
// datagram or a slow frame never shows the line.
constexpr Millis kSilenceShownMs = 7000;
constexpr Millis kMillisPerSecond = 1000;
constexpr int kSilenceY = 220;
constexpr double kSilenceScale = 0.55;
}  // namespace

void DrawServerSilence() {
    if (session.state != SessionJoined) return;
    const Millis silence = GetNowCount() - session.lastHeard;
    if (silence < kSilenceShownMs) return;
    const std::string text =
        Fill(Tr("サーバーが応答しません: %s 秒 (%s 秒で切断)"),
             {IntToText(static_cast<int>(silence / kMillisPerSecond), 1),
              IntToText(kJoinedTimeoutMs / static_cast<int>(kMillisPerSecond), 1)});
    DrawLineOnPanel(kSilenceY, GetColor(255, 160, 140), kSilenceScale, text, 255);
}
