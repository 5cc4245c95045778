#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kit/video/video_format.h"
// Writing a video with its sound through FFmpeg: pictures of the game's back buffer and stereo
// 16-bit samples in, an H.264 + AAC file (.mp4) or a VP9 + Opus file (.webm) out. It lives in the
// video module; the game reaches it through CVideoWriter.

class CVideoEncoder {
  public:
    CVideoEncoder();
    CVideoEncoder(const CVideoEncoder&) = delete;
    CVideoEncoder& operator=(const CVideoEncoder&) = delete;
    ~CVideoEncoder();

    // Starts a video in descriptor, an open, seekable, empty file that stays the caller's to
    // close; name chooses the container and codecs. False with Error() when a codec or the
    // container cannot start.
    bool Open(int descriptor, const std::string& name, const VideoFormat& format);
    // One picture: width x height pixels 0xAARRGGBB, row after row.
    bool AddFrame(const std::uint32_t* pixels);
    // Interleaved stereo samples, frames of them.
    bool AddSound(const std::int16_t* samples, int frames);
    // Encodes what is still held and completes the file. Nothing more may be added.
    bool Finish();
    const std::string& Error() const;

  private:
    struct State;
    std::unique_ptr<State> state;
};
