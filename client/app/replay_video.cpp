#include "client/app/replay_video.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "client/app/replay_verify.h"
#include "client/base/frame_state.h"
#include "client/base/screen_size.h"
#include "client/replay/replay_playback.h"
#include "common/frame_pacing.h"
#include "kit/core/files.h"
#include "kit/core/random.h"
#include "kit/draw/graphics.h"
#include "kit/sound/sound.h"
#include "kit/system/automation.h"
#include "kit/system/screenshot.h"
#include "kit/system/system.h"
#include "kit/video/video_writer.h"

namespace {

// 48 kHz: 800 samples to each frame exactly, so the sound never drifts from the picture.
constexpr int kSampleRate = 48000;
constexpr int kSamplesPerFrame = kSampleRate / kFramesPerSecond;
static_assert(kSamplesPerFrame * kFramesPerSecond == kSampleRate);
// The cosmetic generator's seed (dust, particles, the pitch of sounds), so that one replay always
// gives the same video.
constexpr unsigned int kCosmeticSeed = 20261216;
// Without a terminal to redraw the line on, the progress is a line per this many percent.
constexpr int kLoggedPercentStep = 10;

// "video: 35% (1260/3600 frames)", redrawn in place on a terminal at every percent.
class CProgress {
  public:
    explicit CProgress(std::size_t total)
        : total(total == 0 ? 1 : total), onTerminal(isatty(STDERR_FILENO) == 1) {}
    // A line left unfinished on a terminal is ended, so that what follows starts on its own.
    ~CProgress() {
        if (onTerminal && !ended) std::fputc('\n', stderr);
    }
    void Show(std::size_t done) {
        const int percent = static_cast<int>(done * 100 / total);
        const int step = percent / (onTerminal ? 1 : kLoggedPercentStep);
        if (step == shownStep) return;
        shownStep = step;
        const bool last = done >= total;
        ended = last;
        std::fprintf(stderr, "%svideo: %d%% (%zu/%zu frames)%s", onTerminal ? "\r" : "", percent,
                     done, total, onTerminal && !last ? "" : "\n");
        std::fflush(stderr);
    }

  private:
    std::size_t total;
    bool onTerminal;
    int shownStep = -1;
    bool ended = false;
};

// One replay frame simulated and drawn, its picture and its sound handed to the writer.
bool AddReplayFrame(const Replay& replay, std::size_t frame, CVideoWriter& writer,
                    std::vector<std::int16_t>& sound, std::string* failure) {
    KitBeginFrame();
    StepReplayFrame(replay, frame, true);
    ScreenFlip();
    ClearDrawScreen();
    int width = 0, height = 0;
    const std::uint32_t* pixels = PresentedPixels(&width, &height);
    if (!pixels || width != kScreenWidth || height != kScreenHeight) {
        *failure = "the game's picture is not 800 x 600";
        return false;
    }
    if (!writer.AddFrame(pixels)) {
        *failure = writer.Error();
        return false;
    }
    if (CaptureSoundFrames(sound.data(), kSamplesPerFrame) != 0) {
        *failure = "the game's sound could not be mixed";
        return false;
    }
    if (!writer.AddSound(sound.data(), kSamplesPerFrame)) {
        *failure = writer.Error();
        return false;
    }
    // The window's messages: streamed music is refilled, and a stop signal ends the export.
    if (ProcessMessage() == -1) {
        *failure = "stopped before the end";
        return false;
    }
    // The export stands in for the main loop, whose count the blinking and shining follow.
    ++frameState.loopCounter;
    return true;
}

bool WriteFrames(const Replay& replay, int descriptor, const std::string& videoPath,
                 std::string* failure) {
    CVideoWriter writer;
    VideoFormat format;
    format.width = kScreenWidth;
    format.height = kScreenHeight;
    format.framesPerSecond = kFramesPerSecond;
    format.sampleRate = kSampleRate;
    if (!writer.Open(descriptor, videoPath, format)) {
        *failure = writer.Error();
        return false;
    }
    std::vector<std::int16_t> sound(static_cast<std::size_t>(kSamplesPerFrame) * 2);
    // The video starts as the play does: the difficulty screen that waited for it is simulated
    // out of sight.
    const std::size_t first = FirstPlayFrame(replay);
    {
        const COffstageScope offstage;
        for (std::size_t frame = 0; frame < first; ++frame) StepReplayFrame(replay, frame, false);
    }
    CProgress progress(replay.frames.size() - first);
    progress.Show(0);
    for (std::size_t frame = first; frame < replay.frames.size(); ++frame) {
        if (!AddReplayFrame(replay, frame, writer, sound, failure)) return false;
        progress.Show(frame + 1 - first);
    }
    if (!writer.Finish()) {
        *failure = writer.Error();
        return false;
    }
    return true;
}

}  // namespace

void PrepareReplayVideo() {
    SetSoundCaptureRate(kSampleRate);
}

int WriteReplayVideo(const std::string& replayPath, const std::string& videoPath) {
    if (!VideoNameSupported(videoPath)) {
        std::fprintf(stderr, "%s: a video's name must end in .mp4 or .webm\n", videoPath.c_str());
        return kReplayUnreadable;
    }
    // Seeds the run's generator too, which the replay's own state then replaces.
    SRand(kCosmeticSeed);
    Replay replay;
    if (!BeginReplayFile(replayPath, &replay)) return kReplayUnreadable;
    std::string failure;
    errno = 0;
    // A video is made to be shared: it is as readable as the umask allows.
    const bool written = ReplaceFileAtomically(
        videoPath,
        [&](int descriptor) { return WriteFrames(replay, descriptor, videoPath, &failure); },
        NewFileAccess::ByUmask);
    const int writeError = errno;
    StopReplayInput();
    if (!written) {
        if (failure.empty()) failure = writeError ? std::strerror(writeError) : "writing failed";
        std::fprintf(stderr, "%s: the video was not written: %s\n", videoPath.c_str(),
                     failure.c_str());
        return kVideoNotWritten;
    }
    const std::size_t frames = replay.frames.size() - FirstPlayFrame(replay);
    const std::size_t seconds = frames / kFramesPerSecond;
    std::printf("%s: %zu frames (%zu:%02zu) written from %s\n", videoPath.c_str(), frames,
                seconds / 60, seconds % 60, replayPath.c_str());
    return kVideoWritten;
}
