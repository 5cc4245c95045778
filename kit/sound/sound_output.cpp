#include "kit/sound/sound_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kit/core/clock.h"
#include "kit/core/error_log.h"

namespace {

// Plenty of voices: every sound effect being played is a source of its own.
constexpr ALCint kMonoSources = 1024;
constexpr ALCint kStereoSources = 256;
// The loopback output is never heard, so a low rate keeps its mixing cheap.
constexpr ALCint kLoopbackRate = 22050;
constexpr int kLoopbackChannels = 2;
// The mix is scaled by this before the limiter: the limiter's ceiling is full scale itself, so
// without headroom its output still touches it.
constexpr ALfloat kMasterGain = 0.7f;
// After a long stall (loading, a debugger) mix at most this much at once.
constexpr int kMaxRenderMs = 250;

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
bool loopback = false;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
Millis lastRenderMs = 0;
long long renderRemainder = 0;
std::vector<ALshort> renderScratch;
int renderPeak = 0;  // the largest sample magnitude the loopback has mixed
// Set before the output opens: the loopback mixes at this rate only when the program asks, and
// the program keeps what it mixes (a video's sound). 0 for the usual output.
int captureRate = 0;

void KeepPeak(const ALshort* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        renderPeak = std::max(renderPeak, std::abs(static_cast<int>(samples[i])));
    }
}

// The sound library's ALSA back end prints a page of complaints when there is no sound card;
// the program reports the missing device in one line of its own instead.
ALCdevice* OpenSystemDeviceQuietly() {
    std::fflush(stderr);
    int savedStderr = dup(STDERR_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    if (savedStderr >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    if (devNull >= 0) close(devNull);
    ALCdevice* opened = alcOpenDevice(nullptr);
    std::fflush(stderr);
    if (savedStderr >= 0) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
    }
    return opened;
}

bool CreateContext(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        context = nullptr;
        return false;
    }
    // Panning alone places a sound; its loudness is the game's business.
    alDistanceModel(AL_NONE);
    // Headroom for many sounds at once; the limiter catches what still peaks, below full scale.
    alListenerf(AL_GAIN, kMasterGain);
    return true;
}

bool OpenSystemOutput() {
    device = OpenSystemDeviceQuietly();
    if (!device) return false;
    const ALCint attributes[] = {ALC_MONO_SOURCES,
                                 kMonoSources,
                                 ALC_STEREO_SOURCES,
                                 kStereoSources,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 0};
    if (CreateContext(attributes)) return true;
    alcCloseDevice(device);
    device = nullptr;
    return false;
}

bool OpenLoopbackOutput(ALCint rate) {
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !renderSamples) return false;
    device = openLoopback(nullptr);
    if (!device) return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_MONO_SOURCES,
                                 kMonoSources,
                                 ALC_STEREO_SOURCES,
                                 kStereoSources,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 0};
    if (!CreateContext(attributes)) {
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    loopback = true;
    lastRenderMs = GetNowCount();
    renderRemainder = 0;
    renderPeak = 0;
    return true;
}

}  // namespace

bool OpenSoundOutput(bool headless) {
    if (device) return true;
    // The library's own log would repeat what the program already reports.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    loopback = false;
    if (captureRate > 0) return OpenLoopbackOutput(captureRate);
    if (headless) {
        // Should the loopback device be missing, the library's silent back end is the fallback.
        setenv("ALSOFT_DRIVERS", "null", 0);
        return OpenLoopbackOutput(kLoopbackRate) || OpenSystemOutput();
    }
    if (OpenSystemOutput()) return true;
    ErrorLogAdd("sound: no audio device, playing silently");
    return OpenLoopbackOutput(kLoopbackRate);
}

void CloseSoundOutput() {
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    loopback = false;
    renderScratch.clear();
}

bool SoundOutputOpen() {
    return context != nullptr;
}

void AdvanceSoundOutput() {
    if (!loopback || captureRate > 0) return;
    Millis now = GetNowCount();
    Millis elapsedMs = std::min<Millis>(now - lastRenderMs, kMaxRenderMs);
    lastRenderMs = now;
    if (elapsedMs <= 0) return;
    long long scaled = static_cast<long long>(elapsedMs) * kLoopbackRate + renderRemainder;
    int frames = static_cast<int>(scaled / 1000);
    renderRemainder = scaled % 1000;
    if (frames <= 0) return;
    renderScratch.resize(static_cast<size_t>(frames) * kLoopbackChannels);
    renderSamples(device, renderScratch.data(), frames);
    KeepPeak(renderScratch.data(), renderScratch.size());
}

void CaptureSoundOutputAt(int sampleRate) {
    captureRate = std::max(sampleRate, 0);
}

bool RenderCapturedSound(std::int16_t* out, int frames) {
    if (!loopback || captureRate <= 0 || frames < 0) return false;
    renderSamples(device, out, frames);
    KeepPeak(out, static_cast<std::size_t>(frames) * kLoopbackChannels);
    return true;
}

int SoundOutputPeak() {
    return loopback ? renderPeak : -1;
}
