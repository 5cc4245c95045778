#pragma once
#include <cstdint>
#include <string>
#include <vector>
// Readers for the generated asset files, just enough to check their layout and content.

std::string AssetPath(const std::string& folder, const std::string& stem, const std::string& ext);
bool ReadFileBytes(const std::string& path, std::string* bytes);

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};
// Reads an 8-bit RGBA PNG written without scanline filters; false with a reason otherwise.
bool ReadPng(const std::string& path, PngPicture* picture, std::string* error);

struct WavSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;  // interleaved
};
bool ReadWav(const std::string& path, WavSound* sound, std::string* error);

struct OggSummary {
    int channels = 0;
    int sampleRate = 0;
    int64_t lastGranule = 0;  // samples per channel in the stream
};
// Walks the pages of an Ogg Vorbis file: the identification header and the final granule.
bool ReadOggSummary(const std::string& path, OggSummary* summary, std::string* error);
