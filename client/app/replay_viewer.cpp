#include "client/app/replay_viewer.h"

#include <algorithm>
#include <cstdio>

#include "client/app/replay_verify.h"
#include "client/app/scene_machine.h"
#include "client/base/frame_state.h"
#include "client/base/text_catalogue.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/ranking/ranked_replays.h"
#include "client/replay/replay_playback.h"
#include "client/run/run_reset.h"
#include "kit/draw/graphics.h"
#include "kit/system/key_codes.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kSeekFrames = 10 * kFramesPerSecond;
constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4, 8};
constexpr int kSpeedCount = static_cast<int>(std::size(kSpeeds));
constexpr int kNormalSpeed = 2;
constexpr int kKeySpace = 57;
constexpr int kKeyDigits[] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // 0, 1 .. 9
// The band at the bottom of the screen: progress bar, time, speed, players, key hints.
constexpr int kBarLeft = 20, kBarRight = 780, kBarTop = 540, kBarBottom = 548;
constexpr int kBandTop = 510;

struct Viewer {
    bool open = false;
    bool quitWhenClosed = false;
    Replay replay;
    std::size_t next = 0;  // frames simulated so far
    bool playing = true;
    int speed = kNormalSpeed;
    double credit = 0;  // frames owed to the speed, carried between iterations
};
Viewer viewer;

bool KeyTapped(int code) {
    return HotKeyState(code) == 1;
}

// One simulated frame: the person's keys are the viewer's, so the game's own frame sees none.
void Step(bool draw) {
    const auto keys = keyHold;
    const auto pads = padHold;
    keyHold.fill(0);
    for (auto& pad : padHold) pad.fill(0);
    StepReplayFrame(viewer.replay, viewer.next++, draw);
    keyHold = keys;
    padHold = pads;
}

void SeekTo(long long target) {
    const auto last = static_cast<long long>(viewer.replay.frames.size());
    target = std::clamp(target, 0LL, last);
    if (target < static_cast<long long>(viewer.next)) {
        BeginReplaySimulation(viewer.replay);
        viewer.next = 0;
    }
    while (static_cast<long long>(viewer.next) < target) Step(false);
    viewer.credit = 0;
}

void Close() {
    StopReplayInput();
    viewer.open = false;
    viewer.replay = Replay{};
    ResetRun(false);
    ChangeScene(SceneTitle);
    if (viewer.quitWhenClosed) frameState.quitRequested = true;
}

void FollowKeys() {
    if (KeyTapped(kKeySpace)) viewer.playing = !viewer.playing;
    if (KeyTapped(kKeyUp)) viewer.speed = std::min(viewer.speed + 1, kSpeedCount - 1);
    if (KeyTapped(kKeyDown)) viewer.speed = std::max(viewer.speed - 1, 0);
    const auto at = static_cast<long long>(viewer.next);
    if (KeyTapped(kKeyLeft)) SeekTo(at - kSeekFrames);
    if (KeyTapped(kKeyRight)) SeekTo(at + kSeekFrames);
    for (int tenth = 0; tenth < 10; ++tenth) {
        if (KeyTapped(kKeyDigits[tenth])) {
            SeekTo(static_cast<long long>(viewer.replay.frames.size()) * tenth / 10);
        }
    }
}

std::string Clock(std::size_t frames) {
    const std::size_t seconds = frames / kFramesPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%zu:%02zu", seconds / 60, seconds % 60);
    return text;
}

void DrawBand() {
    const unsigned int white = GetColor(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 170);
    DrawBox(0, kBandTop, 800, 600, GetColor(0, 0, 0), true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    const std::size_t total = std::max<std::size_t>(viewer.replay.frames.size(), 1);
    const int filled = kBarLeft + static_cast<int>((kBarRight - kBarLeft) * viewer.next / total);
    DrawBox(kBarLeft, kBarTop, kBarRight, kBarBottom, GetColor(80, 80, 80), true);
    DrawBox(kBarLeft, kBarTop, filled, kBarBottom, GetColor(240, 200, 60), true);
    std::string players;
    for (int slot = 0; slot < kReplaySlots; ++slot) {
        if (viewer.replay.joinFrames[slot] >= 0) players += std::to_string(slot + 1) + "P ";
    }
    char speed[16];
    std::snprintf(speed, sizeof speed, "%gx", kSpeeds[viewer.speed]);
    const std::string status = viewer.playing ? speed : Tr("一時停止");
    DrawTextAligned(
        kBarLeft, kBandTop + 4, white, 1, AlignLeft, 0.5, 0.5,
        Clock(viewer.next) + " / " + Clock(viewer.replay.frames.size()) + "   " + status);
    DrawTextAligned(kBarRight, kBandTop + 4, white, 1, AlignRight, 0.5, 0.5, players);
    DrawTextAligned(400, kBarBottom + 10, white, 1, AlignCentre, 0.45, 0.45,
                    Tr("Space 再生/一時停止　↑↓ 速さ　←→ 10秒　0-9 位置　Esc 戻る"));
}

}  // namespace

bool OpenReplayViewer(const std::string& path, bool quitWhenClosed, std::string* why) {
    Replay replay;
    if (!ReadReplayFile(path, &replay, why)) return false;
    if (!BeginReplaySimulation(replay)) {
        *why = "its generator state is damaged";
        return false;
    }
    viewer = Viewer{};
    viewer.open = true;
    viewer.quitWhenClosed = quitWhenClosed;
    viewer.replay = std::move(replay);
    return true;
}

bool ReplayViewerOpen() {
    return viewer.open;
}

void RunReplayViewer(bool drawThisFrame) {
    if (KeyTapped(kKeyEscape)) {
        Close();
        return;
    }
    FollowKeys();
    const std::size_t last = viewer.replay.frames.size();
    if (viewer.playing) viewer.credit += kSpeeds[viewer.speed];
    int steps = static_cast<int>(viewer.credit);
    viewer.credit -= steps;
    steps = static_cast<int>(std::min<std::size_t>(steps, last - viewer.next));
    for (int i = 0; i < steps; ++i) Step(drawThisFrame && i == steps - 1);
    if (viewer.next >= last) viewer.playing = false;
    if (!drawThisFrame) return;
    if (steps == 0) DrawGameFrame();
    DrawBand();
}
