#pragma once
#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/sound/sound_file.h"
// Decoding WAV and Ogg Vorbis files held in memory into 16-bit samples, either in one go (sound
// effects) or piece by piece while a track plays (music kept compressed).

using FileBytes = std::shared_ptr<const std::string>;

// Reads one in-memory file from its start; the bytes are shared with whoever else holds them.
class CSoundDecoder {
  public:
    CSoundDecoder() = default;
    CSoundDecoder(const CSoundDecoder&) = delete;
    CSoundDecoder& operator=(const CSoundDecoder&) = delete;
    ~CSoundDecoder();

    // False when the bytes are no WAV or Ogg Vorbis file with one or two channels.
    bool Open(FileBytes bytes);
    // Interleaved samples for up to frames frames; returns the frames read, 0 at the end.
    int Read(int16_t* out, int frames);
    bool Rewind();
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }

    // Callbacks of the decoder library's in-memory reader.
    int64_t Seek(int64_t offset, int whence);
    int64_t ReadBytes(void* out, int64_t count);
    int64_t Tell() const { return position; }
    int64_t Length() const { return static_cast<int64_t>(bytes->size()); }

  private:
    FileBytes bytes;
    int64_t position = 0;
    SNDFILE* file = nullptr;
    int sampleRate = 0;
    int channels = 0;
};

// Decodes the whole file; false when it is not a readable WAV or Ogg Vorbis file.
bool DecodeWholeSound(FileBytes bytes, SoundSamples* out);
