#pragma once
#include <cstdint>
#include <string>

#include "kit/video/video_format.h"
#include "kit/video/video_module_api.h"
// Writing a video with its sound: pictures of the game's back buffer and stereo 16-bit samples
// in, an H.264 + AAC file (.mp4) or a VP9 + Opus file (.webm) out. The container and codecs
// follow the file name's ending. The encoding happens in the video module, loaded on the first
// Open (see video_module.h); without it Open fails and says why.

class CVideoWriter {
  public:
    // The writer of the running program's module.
    CVideoWriter();
    // A writer over a module already loaded (tests load the build's own).
    explicit CVideoWriter(const VideoModuleTable* module);
    CVideoWriter(const CVideoWriter&) = delete;
    CVideoWriter& operator=(const CVideoWriter&) = delete;
    ~CVideoWriter();

    // Starts a video in descriptor, an open, seekable, empty file that stays the caller's to
    // close; name chooses the container and codecs. False with Error() when the module cannot be
    // loaded, or a codec or the container cannot start.
    bool Open(int descriptor, const std::string& name, const VideoFormat& format);
    // One picture: width x height pixels 0xAARRGGBB, row after row.
    bool AddFrame(const std::uint32_t* pixels);
    // Interleaved stereo samples, frames of them.
    bool AddSound(const std::int16_t* samples, int frames);
    // Encodes what is still held and completes the file. Nothing more may be added.
    bool Finish();
    const std::string& Error() const;

  private:
    bool Result(int succeeded);
    bool NotOpen();

    const VideoModuleTable* module = nullptr;
    bool moduleGiven = false;
    VideoEncoderHandle* encoder = nullptr;
    std::string error;
};
