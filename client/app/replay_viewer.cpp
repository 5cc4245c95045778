#include "client/app/replay_viewer.h"

#include <algorithm>
#include <cstdio>

#include "client/app/replay_seek.h"
#include "client/app/replay_verify.h"
#include "client/app/scene_machine.h"
#include "client/base/frame_state.h"
#include "client/base/screen_size.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/players/player_color.h"
#include "client/ranking/ranking.h"
#include "client/replay/replay_format.h"
#include "client/replay/replay_playback.h"
#include "client/run/run_reset.h"
#include "client/screens/menu_panel.h"
#include "client/screens/run_summary_draw.h"
#include "client/world/map_draw.h"
#include "common/frame_pacing.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "common/version.h"
#include "kit/draw/graphics.h"
#include "kit/draw/text_boxes.h"
#include "kit/system/input.h"
#include "kit/system/key_codes.h"

namespace {

constexpr long long kSeekFrames = 10 * kFramesPerSecond;
constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4, 8};
constexpr int kSpeedCount = static_cast<int>(std::size(kSpeeds));
constexpr int kNormalSpeed = 2;
constexpr int kKeySpace = 57;
constexpr int kKeyDigits[] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // 0, 1 .. 9
// The band at the bottom of the screen: time, speed and players, the progress bar, key hints.
// Opaque: the play screen's own bottom line (the depth) would read through it.
constexpr int kBandTop = 504;
constexpr int kStatusY = 517;
constexpr int kBarLeft = 20, kBarRight = 780, kBarTop = 534, kBarBottom = 542;
constexpr int kKnobHalfWidth = 3, kKnobOverhang = 4;
// A click this close above or below the bar still counts as on it.
constexpr int kBarClickMargin = 10;
constexpr int kViewerHintY = 558, kHintStep = 20;
constexpr int kPlayerNameStep = 40;
// The panel that says a replay cannot be shown.
constexpr PanelBox kRefusalPanel{80, 200, 720, 400};
constexpr double kRefusalScale = 0.6;
// The summary that ends a replay, above the band.
constexpr int kEndSummaryTop = 370;

enum class CloseTo { Quit, Title, Ranking };

// What the ranking page was showing when it opened the viewer.
struct RankingPlace {
    bool afterRun = false;
    int shownDifficulty = 0;
    int difficulty = 1;
};

struct Viewer {
    bool open = false;
    CloseTo closeTo = CloseTo::Title;
    RankingPlace ranking;
    Replay replay;
    ReplayCursor cursor;
    bool playing = true;
    int speed = kNormalSpeed;
    double credit = 0;  // frames owed to the speed, carried between iterations
    // Set when the replay is not shown; the version that recorded it, as it may be shown (a
    // shared file's text may be empty or carry a terminal's control sequences).
    bool refused = false;
    std::string refusedVersion;
};
Viewer viewer;

bool KeyTapped(int code) {
    return HotKeyState(code) == 1;
}

std::size_t LastFrame() {
    return viewer.replay.frames.size();
}

void SeekTo(long long target) {
    target = std::clamp(target, 0LL, static_cast<long long>(LastFrame()));
    SeekReplayCursor(&viewer.cursor, static_cast<std::size_t>(target));
    viewer.credit = 0;
}

void Close() {
    StopReplayInput();
    viewer.open = false;
    viewer.cursor = ReplayCursor{};
    viewer.replay = Replay{};
    if (viewer.closeTo == CloseTo::Ranking) {
        map.difficulty = viewer.ranking.difficulty;
        ResetRun(false);
        frameState.rankingAfterRun = viewer.ranking.afterRun;
        shownDifficulty = viewer.ranking.shownDifficulty;
        ChangeScene(SceneRanking);
        return;
    }
    ResetRun(false);
    ChangeScene(SceneTitle);
    if (viewer.closeTo == CloseTo::Quit) frameState.quitRequested = true;
}

// The frame that a click on the bar at x points to (beyond its ends: the start or the end).
long long FrameAtBar(int x) {
    const long long span = kBarRight - kBarLeft;
    return static_cast<long long>(LastFrame()) * std::clamp<long long>(x - kBarLeft, 0, span) /
           span;
}

void FollowClick() {
    int x = 0, y = 0;
    if (!GetMouseClick(&x, &y)) return;
    if (y < kBarTop - kBarClickMargin || y > kBarBottom + kBarClickMargin) return;
    if (x < kBarLeft - kBarClickMargin || x > kBarRight + kBarClickMargin) return;
    SeekTo(FrameAtBar(x));
}

void FollowKeys() {
    if (KeyTapped(kKeySpace)) {
        viewer.playing = !viewer.playing;
        // Played again from its end, the replay starts over.
        if (viewer.playing && viewer.cursor.next >= LastFrame()) SeekTo(0);
    }
    if (KeyTapped(kKeyUp)) viewer.speed = std::min(viewer.speed + 1, kSpeedCount - 1);
    if (KeyTapped(kKeyDown)) viewer.speed = std::max(viewer.speed - 1, 0);
    const auto at = static_cast<long long>(viewer.cursor.next);
    if (KeyTapped(kKeyLeft)) SeekTo(at - kSeekFrames);
    if (KeyTapped(kKeyRight)) SeekTo(at + kSeekFrames);
    if (KeyTapped(kKeyHome)) SeekTo(0);
    if (KeyTapped(kKeyEnd)) SeekTo(static_cast<long long>(LastFrame()));
    for (int tenth = 0; tenth < 10; ++tenth) {
        if (KeyTapped(kKeyDigits[tenth])) {
            SeekTo(static_cast<long long>(LastFrame()) * tenth / 10);
        }
    }
    FollowClick();
}

std::string SpeedText() {
    if (!viewer.playing) return Tr("一時停止");
    char speed[16];
    std::snprintf(speed, sizeof speed, "%gx", kSpeeds[viewer.speed]);
    return speed;
}

// The players who joined, named as the play screen labels them, each in its colour.
void DrawPlayerNames() {
    int x = kBarRight;
    for (int slot = kReplaySlots - 1; slot >= 0; --slot) {
        if (viewer.replay.joinFrames[slot] < 0) continue;
        DrawTextAligned(x, kStatusY, ToKitColor(PlayerColor(slot, 0)), 1, AlignRight, 0.5, 0.5,
                        "P" + std::to_string(slot + 1));
        x -= kPlayerNameStep;
    }
}

void DrawProgressBar() {
    const std::size_t total = std::max<std::size_t>(LastFrame(), 1);
    const int filled =
        kBarLeft + static_cast<int>((kBarRight - kBarLeft) * viewer.cursor.next / total);
    DrawBox(kBarLeft, kBarTop, kBarRight, kBarBottom, GetColor(80, 80, 80), true);
    DrawBox(kBarLeft, kBarTop, filled, kBarBottom, GetColor(240, 200, 60), true);
    DrawBox(filled - kKnobHalfWidth, kBarTop - kKnobOverhang, filled + kKnobHalfWidth,
            kBarBottom + kKnobOverhang, GetColor(255, 255, 255), true);
}

void DrawBand() {
    DrawBox(0, kBandTop, kScreenWidth, kScreenHeight, GetColor(0, 0, 0), true);
    CoverTextBoxes(0, kBandTop, kScreenWidth, kScreenHeight);
    DrawTextAligned(kBarLeft, kStatusY, GetColor(255, 255, 255), 1, AlignLeft, 0.5, 0.5,
                    FramesAsClock(static_cast<long long>(viewer.cursor.next)) + " / " +
                        FramesAsClock(static_cast<long long>(LastFrame())) + "   " + SpeedText());
    DrawPlayerNames();
    DrawProgressBar();
    DrawMenuHint(kViewerHintY, Tr("Space で再生・一時停止 / 上下で速さ / 左右で 10 秒移動"));
    DrawMenuHint(kViewerHintY + kHintStep,
                 Tr("0-9・Home・End・バーのクリックで移動 / Escape で戻る"));
}

void DrawRefusal() {
    DrawMenuPage(kRefusalPanel);
    DrawMenuHeading(kRefusalPanel.top + 40, Tr("このリプレイは再生できません"));
    const unsigned int white = GetColor(255, 255, 255);
    DrawTextAligned(400, kRefusalPanel.top + 90, white, 1, AlignCentre, kRefusalScale,
                    kRefusalScale,
                    Fill(Tr("バージョン %s で記録されたリプレイです"), {viewer.refusedVersion}));
    DrawTextAligned(400, kRefusalPanel.top + 125, white, 1, AlignCentre, kRefusalScale,
                    kRefusalScale,
                    Fill(Tr("バージョン %s のルールでは同じ結果になりません"), {VersionString()}));
    DrawMenuHint(kRefusalPanel.bottom - 40, Tr("Escape で戻る"));
}

// A replay of another version is simulated to its end first: when these rules do not reach its
// recorded result, it is not shown. The checkpoints taken on the way serve the watching.
bool ReproducesRecordedResult() {
    if (viewer.replay.version == VersionString()) return true;
    SeekTo(static_cast<long long>(LastFrame()));
    const bool same = SimulatedResult() == viewer.replay.result;
    SeekTo(0);
    return same;
}

bool Open(const std::string& path, CloseTo closeTo, std::string* why) {
    Replay replay;
    if (!ReadReplayFile(path, &replay, why)) return false;
    viewer = Viewer{};
    lastRunSummary = RunSummary{};  // the replay's own end sums it up
    viewer.replay = std::move(replay);
    viewer.closeTo = closeTo;
    viewer.ranking = {frameState.rankingAfterRun, shownDifficulty, map.difficulty};
    if (!StartReplayCursor(&viewer.cursor, viewer.replay)) {
        *why = "its generator state is damaged";
        viewer = Viewer{};
        return false;
    }
    viewer.open = true;
    if (!ReproducesRecordedResult()) {
        viewer.refused = true;
        viewer.refusedVersion = PrintableText(viewer.replay.version);
        viewer.playing = false;
        std::fprintf(stderr,
                     "%s: recorded by Tarnox %s, whose rules Tarnox %s no longer reproduces\n",
                     path.c_str(), viewer.refusedVersion.c_str(), VersionString().c_str());
        return true;
    }
    // Watching starts as the play does, not on the difficulty screen that waited for it; Home
    // and the bar still go back to the very start.
    SeekTo(static_cast<long long>(FirstPlayFrame(viewer.replay)));
    return true;
}

}  // namespace

bool OpenReplayViewer(const std::string& path, bool quitWhenClosed, std::string* why) {
    return Open(path, quitWhenClosed ? CloseTo::Quit : CloseTo::Title, why);
}

bool OpenReplayViewerFromRanking(const std::string& path, std::string* why) {
    return Open(path, CloseTo::Ranking, why);
}

bool ReplayViewerOpen() {
    return viewer.open;
}

void RunReplayViewer(bool drawThisFrame) {
    if (KeyTapped(kKeyEscape)) {
        Close();
        return;
    }
    if (viewer.refused) {
        if (!drawThisFrame) return;
        DrawGameFrame();
        DrawRefusal();
        return;
    }
    FollowKeys();
    const std::size_t last = LastFrame();
    if (viewer.playing) viewer.credit += kSpeeds[viewer.speed];
    int steps = static_cast<int>(viewer.credit);
    viewer.credit -= steps;
    steps = static_cast<int>(std::min<std::size_t>(steps, last - viewer.cursor.next));
    for (int i = 0; i < steps; ++i)
        StepReplayCursor(&viewer.cursor, drawThisFrame && i == steps - 1);
    if (viewer.cursor.next >= last) {
        viewer.playing = false;
        // A run left while it was played ends its replay still in play: the leave itself was the
        // person's key, which a replay does not hold.
        if (lastRunSummary.end == SummaryNone) TakeRunSummary(SummaryLeft);
    }
    if (!drawThisFrame) return;
    if (steps == 0) DrawGameFrame();
    if (viewer.cursor.next >= last && lastRunSummary.end != SummaryNone) {
        DrawRunSummaryPanel(lastRunSummary, kEndSummaryTop);
    }
    DrawBand();
}
