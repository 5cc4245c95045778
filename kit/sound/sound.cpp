#include "kit/sound/sound.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "kit/core/files.h"
#include "kit/sound/sound_decode.h"
#include "kit/sound/sound_internal.h"
#include "kit/sound/sound_output.h"

namespace {

constexpr int kMaxVolume = 255;
constexpr int kMaxPan = 10000;
// Streamed music: four buffers of 4096 frames hold about a third of a second at 44.1 kHz,
// far more than one frame of the game needs.
constexpr int kStreamBuffers = 4;
constexpr int kStreamBufferFrames = 4096;

// A loaded sound: decoded into one buffer, or kept compressed and decoded by each voice.
struct SoundData {
    FileBytes compressed;  // set for streamed sounds
    ALuint buffer = 0;     // set for decoded sounds
    int sampleRate = 0;
    int channels = 0;

    ~SoundData() {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
};

// One handle: a loaded sound or a duplicate of one, with its own playback settings.
struct Voice {
    std::shared_ptr<SoundData> data;
    ALuint source = 0;
    int volume = kMaxVolume;
    int pan = 0;
    int frequency = 0;  // hertz; 0 plays at the sound's own rate
    // Streamed playback.
    std::unique_ptr<CSoundDecoder> decoder;
    std::array<ALuint, kStreamBuffers> streamBuffers{};
    bool looping = false;
    bool streaming = false;  // decoding is under way and not yet at the end

    ~Voice() {
        if (source) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        if (streamBuffers[0]) alDeleteBuffers(kStreamBuffers, streamBuffers.data());
    }
};

std::unordered_map<int, std::unique_ptr<Voice>> voices;
int nextHandle = 1;
bool createStreamed = false;
std::vector<int16_t> streamScratch;

Voice* Find(int handle) {
    auto found = voices.find(handle);
    return found == voices.end() ? nullptr : found->second.get();
}

int AddVoice(std::shared_ptr<SoundData> data) {
    auto voice = std::make_unique<Voice>();
    voice->data = std::move(data);
    int handle = nextHandle++;
    voices.emplace(handle, std::move(voice));
    return handle;
}

ALenum BufferFormat(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

void ApplyVolume(const Voice& voice) {
    alSourcef(voice.source, AL_GAIN, static_cast<float>(voice.volume) / kMaxVolume);
}

// A pan from full left to full right places the sound on a half circle in front of the listener.
void ApplyPan(const Voice& voice) {
    double angle = static_cast<double>(voice.pan) / kMaxPan * std::numbers::pi / 2;
    alSource3f(voice.source, AL_POSITION, static_cast<float>(std::sin(angle)), 0.0f,
               static_cast<float>(-std::cos(angle)));
}

void ApplyFrequency(const Voice& voice) {
    double rate = voice.frequency > 0 ? voice.frequency : voice.data->sampleRate;
    alSourcef(voice.source, AL_PITCH, static_cast<float>(rate / voice.data->sampleRate));
}

bool EnsureSource(Voice& voice) {
    if (voice.source) return true;
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        voice.source = 0;
        return false;
    }
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Stereo sounds are panned too, as a mix of their two channels.
    alSourcei(voice.source, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
    ApplyVolume(voice);
    ApplyPan(voice);
    ApplyFrequency(voice);
    return true;
}

// Decodes the next piece of a streamed voice into buffer; false when the sound has ended.
bool FillStreamBuffer(Voice& voice, ALuint buffer) {
    int channels = voice.data->channels;
    streamScratch.resize(static_cast<size_t>(kStreamBufferFrames) * channels);
    int frames = voice.decoder->Read(streamScratch.data(), kStreamBufferFrames);
    if (frames == 0 && voice.looping && voice.decoder->Rewind()) {
        frames = voice.decoder->Read(streamScratch.data(), kStreamBufferFrames);
    }
    if (frames == 0) return false;
    alBufferData(buffer, BufferFormat(channels), streamScratch.data(),
                 frames * channels * static_cast<int>(sizeof(int16_t)), voice.data->sampleRate);
    alSourceQueueBuffers(voice.source, 1, &buffer);
    return true;
}

bool StartStream(Voice& voice, bool fromStart) {
    if (!voice.decoder || fromStart) {
        voice.decoder = std::make_unique<CSoundDecoder>();
        if (!voice.decoder->Open(voice.data->compressed)) return false;
    }
    if (!voice.streamBuffers[0]) alGenBuffers(kStreamBuffers, voice.streamBuffers.data());
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.streaming = true;
    for (ALuint buffer : voice.streamBuffers) {
        if (!FillStreamBuffer(voice, buffer)) {
            voice.streaming = false;
            break;
        }
    }
    return true;
}

ALint SourceState(const Voice& voice) {
    ALint state = AL_INITIAL;
    if (voice.source) alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state;
}

// Refills what the output has used up; restarts a stream that ran dry during a long frame.
void ServiceStream(Voice& voice) {
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.source, 1, &buffer);
        if (voice.streaming && !FillStreamBuffer(voice, buffer)) voice.streaming = false;
    }
    ALint queued = 0;
    alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
    if (SourceState(voice) == AL_STOPPED && queued > 0) alSourcePlay(voice.source);
}

}  // namespace

void KitSoundInit(bool headless) {
    OpenSoundOutput(headless);
}

void KitSoundEnd() {
    voices.clear();
    CloseSoundOutput();
}

void KitSoundUpdate() {
    if (!SoundOutputOpen()) return;
    AdvanceSoundOutput();
    for (auto& [handle, voice] : voices) {
        if (voice->decoder && voice->source && SourceState(*voice) != AL_PAUSED) {
            ServiceStream(*voice);
        }
    }
}

int SetCreateSoundDataType(int type) {
    createStreamed = type == DX_SOUNDDATATYPE_MEMPRESS;
    return 0;
}

int LoadSoundMem(const std::string& file, int, int) {
    if (!SoundOutputOpen()) return -1;
    auto contents = std::make_shared<std::string>();
    if (!ReadWholeFile(file, contents.get())) return -1;
    auto data = std::make_shared<SoundData>();
    if (createStreamed) {
        CSoundDecoder probe;
        if (!probe.Open(contents)) return -1;
        data->sampleRate = probe.SampleRate();
        data->channels = probe.Channels();
        data->compressed = std::move(contents);
        return AddVoice(std::move(data));
    }
    SoundSamples decoded;
    if (!DecodeWholeSound(std::move(contents), &decoded)) return -1;
    alGetError();
    alGenBuffers(1, &data->buffer);
    alBufferData(data->buffer, BufferFormat(decoded.channels), decoded.samples.data(),
                 static_cast<ALsizei>(decoded.samples.size() * sizeof(int16_t)),
                 decoded.sampleRate);
    if (alGetError() != AL_NO_ERROR) return -1;
    data->sampleRate = decoded.sampleRate;
    data->channels = decoded.channels;
    return AddVoice(std::move(data));
}

int DuplicateSoundMem(int source, int) {
    Voice* original = Find(source);
    return original ? AddVoice(original->data) : -1;
}

// DX_PLAYTYPE_NORMAL would block the frame loop until the end; it plays in the background too.
int PlaySoundMem(int handle, int playType, bool topPositionFlag) {
    Voice* voice = Find(handle);
    if (!voice || !EnsureSource(*voice)) return -1;
    voice->looping = playType == DX_PLAYTYPE_LOOP;
    bool resume = !topPositionFlag && SourceState(*voice) == AL_PAUSED;
    if (voice->data->compressed) {
        if (!resume && !StartStream(*voice, true)) return -1;
    } else {
        alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(voice->data->buffer));
        alSourcei(voice->source, AL_LOOPING, voice->looping ? AL_TRUE : AL_FALSE);
        if (!resume) alSourceRewind(voice->source);
    }
    alSourcePlay(voice->source);
    return 0;
}

// Pauses, so that playing again without starting from the top carries on where it stopped.
int StopSoundMem(int handle) {
    Voice* voice = Find(handle);
    if (!voice) return -1;
    if (voice->source && SourceState(*voice) == AL_PLAYING) alSourcePause(voice->source);
    return 0;
}

int CheckSoundMem(int handle) {
    Voice* voice = Find(handle);
    if (!voice) return -1;
    ALint state = SourceState(*voice);
    // A stream that ran dry during a long frame is still playing until its data is used up.
    bool starved = voice->decoder && voice->streaming && state == AL_STOPPED;
    return state == AL_PLAYING || starved ? 1 : 0;
}

int ChangeVolumeSoundMem(int volume, int handle) {
    Voice* voice = Find(handle);
    if (!voice) return -1;
    volume = std::clamp(volume, 0, kMaxVolume);
    if (volume == voice->volume) return 0;  // placed effects are set again every frame
    voice->volume = volume;
    if (voice->source) ApplyVolume(*voice);
    return 0;
}

int GetVolumeSoundMem(int handle) {
    Voice* voice = Find(handle);
    return voice ? voice->volume : -1;
}

int SetPanSoundMem(int pan, int handle) {
    Voice* voice = Find(handle);
    if (!voice) return -1;
    pan = std::clamp(pan, -kMaxPan, kMaxPan);
    if (pan == voice->pan) return 0;
    voice->pan = pan;
    if (voice->source) ApplyPan(*voice);
    return 0;
}

int GetPanSoundMem(int handle) {
    Voice* voice = Find(handle);
    return voice ? voice->pan : -1;
}

int GetFrequencySoundMem(int handle) {
    Voice* voice = Find(handle);
    if (!voice) return -1;
    return voice->frequency > 0 ? voice->frequency : voice->data->sampleRate;
}

// -1 returns to the sound's own rate.
int SetFrequencySoundMem(int hertz, int handle) {
    Voice* voice = Find(handle);
    if (!voice || (hertz <= 0 && hertz != -1)) return -1;
    voice->frequency = hertz == -1 ? 0 : hertz;
    if (voice->source) ApplyFrequency(*voice);
    return 0;
}

int DeleteSoundMem(int handle) {
    return voices.erase(handle) ? 0 : -1;
}

int GetSoundOutputPeak() {
    return SoundOutputPeak();
}

int SetSoundCaptureRate(int sampleRate) {
    if (sampleRate < 0 || SoundOutputOpen()) return -1;
    CaptureSoundOutputAt(sampleRate);
    return 0;
}

int CaptureSoundFrames(std::int16_t* samples, int frames) {
    return RenderCapturedSound(samples, frames) ? 0 : -1;
}
