#pragma once
#include <cstdint>
#include <string>
#include <vector>
// Sound files as 16-bit samples: what the kit decodes when it loads a sound, and what the asset
// generator and the tests write.

struct SoundSamples {
    std::vector<int16_t> samples;  // interleaved
    int sampleRate = 0;
    int channels = 0;  // 1 or 2
};

enum class SoundFileFormat { Wav, OggVorbis };

// Writes the samples as a 16-bit WAV or an Ogg Vorbis file, through a temporary file and a rename.
bool WriteSoundFile(const std::string& path, const SoundSamples& sound, SoundFileFormat format);
