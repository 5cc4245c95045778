#include "client/ranking/ranking_text.h"

#include <algorithm>

#include "common/frame_pacing.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"

namespace {
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kMinutesShown = 1000;  // from here on the time reads 999分59秒
}  // namespace

std::string PlaceText(int place) {
    const char* suffix = "th";
    if ((place / 10) % 10 != 1) {
        switch (place % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
        }
    }
    return IntToText(place, 1) + suffix;
}

std::string RunTimeText(int frames) {
    frames = std::max(frames, 0);  // only a hand-edited file holds a negative time
    int minutes = frames / kFramesPerMinute;
    int seconds = (frames / kFramesPerSecond) % 60;
    if (minutes >= kMinutesShown) {
        minutes = kMinutesShown - 1;
        seconds = 59;
    }
    return Fill(Tr("%s分%s秒"), {IntToText(minutes, 1), IntToText(seconds, 1)});
}

std::string RankResultText(const RankRecord& record, int endDepth) {
    // Compared as depth < endDepth - 1 so that a huge stored depth cannot overflow.
    if (record.depth < endDepth - 1) return IntToText(record.depth + 1, 1) + " m";
    return RunTimeText(record.frames);
}
