#pragma once
#include <cstdint>

#include "kit/video/video_format.h"
// The one entry point of the video module (libtarnox-video.so), the only code that links FFmpeg:
// the game loads it when a video is exported, so that FFmpeg's many libraries are not mapped into
// every start of the game. The table is plain C so that nothing but this header is shared.

// Raised whenever the table's layout or meaning changes: a module of another build is refused.
constexpr int kVideoModuleVersion = 1;
constexpr const char* kVideoModuleEntry = "TarnoxVideoModule";

extern "C" {

struct VideoEncoderHandle;

struct VideoModuleTable {
    int version;
    VideoEncoderHandle* (*create)();
    void (*destroy)(VideoEncoderHandle* encoder);
    // The calls of CVideoWriter, each 1 for success and 0 for a failure that error() explains.
    int (*open)(VideoEncoderHandle* encoder, int descriptor, const char* name,
                const VideoFormat* format);
    int (*addFrame)(VideoEncoderHandle* encoder, const std::uint32_t* pixels);
    int (*addSound)(VideoEncoderHandle* encoder, const std::int16_t* samples, int frames);
    int (*finish)(VideoEncoderHandle* encoder);
    // Valid until the encoder's next call.
    const char* (*error)(const VideoEncoderHandle* encoder);
};

using VideoModuleEntry = const VideoModuleTable* (*)();

}  // extern "C"
