#pragma once
#include <cstdint>
#include <memory>
#include <string>
// Writing a video with its sound: pictures of the game's back buffer and stereo 16-bit samples
// in, an H.264 + AAC file (.mp4) or a VP9 + Opus file (.webm) out. The container and codecs
// follow the file name's ending.

struct VideoFormat {
    int width = 800;
    int height = 600;
    int framesPerSecond = 60;
    int sampleRate = 48000;  // stereo
};

// True when the name ends in an ending the writer knows (.mp4 or .webm, any letter case).
bool VideoNameSupported(const std::string& name);

class CVideoWriter {
  public:
    CVideoWriter();
    CVideoWriter(const CVideoWriter&) = delete;
    CVideoWriter& operator=(const CVideoWriter&) = delete;
    ~CVideoWriter();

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
