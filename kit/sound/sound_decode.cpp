/*
 * Turns sound files held in memory into 16-bit samples through libsndfile, and writes samples back
 * out as WAV or Ogg Vorbis. The library treats the memory as a file: the callbacks in memoryReader
 * receive the decoder as their user pointer and move its position over the shared bytes. After a
 * successful Open, a streaming caller pulls pieces with Read and starts over with Rewind, while
 * DecodeWholeSound drives a decoder of its own to the end.
 */
#include "kit/sound/sound_decode.h"

#include <algorithm>
#include <cstring>

#include "kit/core/files.h"

namespace {

constexpr int kMaxSampleRate = 384000;
constexpr int kDecodeChunkFrames = 16384;

CSoundDecoder* Self(void* user) {
    return static_cast<CSoundDecoder*>(user);
}

sf_count_t LengthCallback(void* user) {
    return Self(user)->Length();
}
sf_count_t SeekCallback(sf_count_t offset, int whence, void* user) {
    return Self(user)->Seek(offset, whence);
}
sf_count_t ReadCallback(void* out, sf_count_t count, void* user) {
    return Self(user)->ReadBytes(out, count);
}
// Open asks for SFM_READ, so this just fills the table's write slot and reports that nothing was
// written.
sf_count_t WriteCallback(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t TellCallback(void* user) {
    return Self(user)->Tell();
}

// The entries follow the field order of SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO memoryReader = {LengthCallback, SeekCallback, ReadCallback, WriteCallback,
                              TellCallback};

}  // namespace

CSoundDecoder::~CSoundDecoder() {
    // Runs before the members are released, so callbacks made during the close still find the
    // bytes.
    if (file) sf_close(file);
}

bool CSoundDecoder::Open(FileBytes source) {
    // A decoder that has opened a file refuses a second one; after a failed Open, file is null
    // again and another try is possible.
    if (file || !source) return false;
    bytes = std::move(source);
    position = 0;
    SF_INFO info{};
    // The library calls back during the open itself, so bytes and position must be set by now. It
    // also keeps this pointer until sf_close, which is why the object must stay where it is.
    file = sf_open_virtual(&memoryReader, SFM_READ, &info, this);
    if (!file) return false;
    if (info.channels < 1 || info.channels > 2 || info.samplerate < 1 ||
        info.samplerate > kMaxSampleRate) {
        sf_close(file);
        file = nullptr;
        return false;
    }
    // Floating-point WAV files are scaled into the 16-bit range instead of clipping. Finding the
    // scale reads the whole file, so compressed formats (already scaled) are left alone.
    int subtype = info.format & SF_FORMAT_SUBMASK;
    if (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE) {
        sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    }
    sampleRate = info.samplerate;
    channels = info.channels;
    return true;
}

int CSoundDecoder::Read(int16_t* out, int frames) {
    if (!file || frames <= 0) return 0;
    sf_count_t got = sf_readf_short(file, out, frames);
    // An error from the library reads as the end of the sound.
    return got > 0 ? static_cast<int>(got) : 0;
}

bool CSoundDecoder::Rewind() {
    return file && sf_seek(file, 0, SEEK_SET) == 0;
}

int64_t CSoundDecoder::Seek(int64_t offset, int whence) {
    // Any whence other than SEEK_CUR and SEEK_END counts from the start. With 100 bytes, SEEK_END
    // and -10 give 90; a target of 100, just past the last byte, is still accepted.
    int64_t base = whence == SEEK_CUR ? position : whence == SEEK_END ? Length() : 0;
    int64_t target = base + offset;
    if (target < 0 || target > Length()) return -1;
    position = target;
    return position;
}

int64_t CSoundDecoder::ReadBytes(void* out, int64_t count) {
    // Clamped to what is left: at position 90 of 100, a request for 20 bytes copies 10, and at the
    // end it copies none.
    int64_t available = std::max<int64_t>(0, std::min(count, Length() - position));
    std::memcpy(out, bytes->data() + position, static_cast<size_t>(available));
    position += available;
    return available;
}

bool DecodeWholeSound(FileBytes bytes, SoundSamples* out) {
    CSoundDecoder decoder;
    if (!decoder.Open(std::move(bytes))) return false;
    out->sampleRate = decoder.SampleRate();
    out->channels = decoder.Channels();
    out->samples.clear();
    // Read in chunks rather than trusting the frame count a damaged header may claim.
    std::vector<int16_t> chunk(static_cast<size_t>(kDecodeChunkFrames) * out->channels);
    for (int got; (got = decoder.Read(chunk.data(), kDecodeChunkFrames)) > 0;) {
        out->samples.insert(out->samples.end(), chunk.begin(), chunk.begin() + got * out->channels);
    }
    // A file that opens but yields no frames counts as a failure.
    return !out->samples.empty();
}

bool WriteSoundFile(const std::string& path, const SoundSamples& sound, SoundFileFormat format) {
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate < 1) return false;
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = format == SoundFileFormat::Wav ? SF_FORMAT_WAV | SF_FORMAT_PCM_16
                                                 : SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    return ReplaceFileAtomically(path, [&](int descriptor) {
        // The descriptor stays open after sf_close: the replacement flushes and closes it.
        SNDFILE* file = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
        if (!file) return false;
        // Whole frames only: five stereo samples make two frames and the fifth is dropped.
        sf_count_t frames = static_cast<sf_count_t>(sound.samples.size()) / sound.channels;
        bool written = sf_writef_short(file, sound.samples.data(), frames) == frames;
        // sf_close stands first so that it runs even after a short write.
        return sf_close(file) == 0 && written;
    });
}
