#pragma once
#include <string>
// What a video is asked to be, known to the game and to the video module alike: its size and
// rates, and the kind of file its name asks for.

struct VideoFormat {
    int width = 800;
    int height = 600;
    int framesPerSecond = 60;
    int sampleRate = 48000;  // stereo
};

// The files the writer makes, chosen by the name's ending: H.264 + AAC in .mp4, VP9 + Opus in
// .webm.
enum class VideoContainer { None, Mp4, Webm };

// The container a file name asks for (any letter case), None for an ending the writer does not
// know.
VideoContainer VideoContainerOf(const std::string& name);
// True when the name ends in an ending the writer knows (.mp4 or .webm, any letter case).
bool VideoNameSupported(const std::string& name);
