/*
 * Maps a file name to a container by its ending, ignoring letter case. VideoNameSupported asks the
 * same lookup, so the two cannot disagree, and a new ending needs just a row in kEndings.
 */
#include "kit/video/video_format.h"

#include <algorithm>
#include <cctype>

namespace {

struct Ending {
    const char* text;
    VideoContainer container;
};
constexpr Ending kEndings[] = {
    {".mp4", VideoContainer::Mp4},
    {".webm", VideoContainer::Webm},
};

}  // namespace

VideoContainer VideoContainerOf(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Ending& ending : kEndings) {
        const std::string text = ending.text;
        // The name must be longer than the ending: ".mp4" alone gives None, "a.MP4" gives Mp4.
        if (lower.size() > text.size() &&
            lower.compare(lower.size() - text.size(), text.size(), text) == 0) {
            return ending.container;
        }
    }
    return VideoContainer::None;
}

bool VideoNameSupported(const std::string& name) {
    return VideoContainerOf(name) != VideoContainer::None;
}
