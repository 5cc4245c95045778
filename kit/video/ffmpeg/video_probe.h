#pragma once
#include <string>
// What a video file holds, read back through the same libraries that write it: for checking an
// exported replay (its codecs, size, rate, length and whether its sound is heard).

struct VideoFileFacts {
    std::string videoCodec;  // the decoder's short name ("h264", "vp9")
    int width = 0;
    int height = 0;
    double framesPerSecond = 0;
    long long videoFrames = 0;  // pictures actually stored
    double videoSeconds = 0;    // from the first picture's start to the last one's end
    std::string audioCodec;     // empty without a sound stream
    int sampleRate = 0;
    int channels = 0;
    double audioSeconds = 0;  // samples decoded over the rate
    double audioPeak = 0;     // the loudest decoded sample, 0 .. 1 of full scale
};

// Reads path whole, decoding its sound; false with the reason in why when it does not open as a
// video with a picture stream.
bool ReadVideoFileFacts(const std::string& path, VideoFileFacts* facts, std::string* why);
