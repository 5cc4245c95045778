#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kit/video/video_format.h"
// Writing a video with its sound through FFmpeg: pictures of the game's back buffer and stereo
// 16-bit samples in, an H.264 + AAC file (.mp4) or a VP9 + Opus file (.webm) out. It lives in the
// video module; the game reaches it through CVideoWriter.

// Each call means what CVideoWriter's of the same name means (kit/video/video_writer.h).
class CVideoEncoder {
  public:
    CVideoEncoder();
    CVideoEncoder(const CVideoEncoder&) = delete;
    CVideoEncoder& operator=(const CVideoEncoder&) = delete;
    ~CVideoEncoder();

    bool Open(int descriptor, const std::string& name, const VideoFormat& format);
    bool AddFrame(const std::uint32_t* pixels);
    bool AddSound(const std::int16_t* samples, int frames);
    bool Finish();
    const std::string& Error() const;

  private:
    struct State;
    std::unique_ptr<State> state;
};
