/*
 * Turns a run's summary into text, choosing the words from its codes and filling translated
 * templates at each draw. The panel form draws its box first and then reuses the same two lines
 * inside it. Called alone, those lines bring no background and set no blend mode, so they take on
 * the caller's, as the fading end screens need.
 */
#include "client/screens/run_summary_draw.h"

#include <string>

#include "client/base/text_draw.h"
#include "client/players/player.h"
#include "client/players/tiers.h"
#include "client/screens/menu_panel.h"
#include "common/frame_pacing.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"

namespace {
constexpr double kSummaryScale = 0.5;
constexpr int kSummaryPanelHalfWidth = 270;
constexpr int kSummaryPanelHeight = 84;
constexpr int kSummaryHeadingDrop = 17;
constexpr int kSummaryLinesDrop = 40;
constexpr int kSummaryLineStep = 22;

std::string RankingText(const RunSummary& summary) {
    // A positive place is shown as a number. The marker for a place without a number is tested
    // before the online flag, so an online run carrying it still reads as recorded.
    if (summary.rankPlace > 0) {
        return Fill(Tr("ランキング %s 位"), {IntToText(summary.rankPlace, 1)});
    }
    if (summary.rankPlace == kRankedSomewhere) return Tr("ランキングに記録");
    if (summary.online) return Tr("オンラインの回はランキング外");
    return Tr("ランキング外");
}
}  // namespace

const char* RunEndText(int end, int cause) {
    // The cause is looked at only when the run was neither left nor cleared.
    if (end == SummaryLeft) return Tr("途中でやめた");
    if (end == SummaryClear) return Tr("世界の果てに到達");
    switch (cause) {
        case HurtDepth:
            return Tr("深さで体力が尽きた");
        case HurtLava:
            return Tr("溶岩に焼かれた");
        case HurtAcid:
            return Tr("酸に溶かされた");
        case HurtFall:
            return Tr("落下で倒れた");
        case HurtDarkness:
            return Tr("暗闇に飲まれた");
        case HurtLagging:
            return Tr("画面の上に取り残された");
        default:
            return "";
    }
}

void DrawRunSummaryLines(const RunSummary& summary, int y, int step) {
    const unsigned int colour = GetColor(230, 230, 230);
    // Rows count from 0, so depthRow 0 reads as 1 m and 99 as 100 m, matching the depth corner.
    DrawTextAligned(400, y, colour, 1, AlignCentre, kSummaryScale, kSummaryScale,
                    Fill(Tr("深さ %s m ・ 時間 %s ・ 鉱石 %s 個"),
                         {IntToText(summary.depthRow + 1, 1), FramesAsClock(summary.frames),
                          IntToText(summary.ores, 1)}));
    DrawTextAligned(400, y + step, colour, 1, AlignCentre, kSummaryScale, kSummaryScale,
                    Fill(Tr("ピッケル %s ・ アーマー %s ・ %s"),
                         {Tr(Tier(summary.pickaxe).material), Tr(Tier(summary.armour).material),
                          RankingText(summary)}));
}

void DrawRunSummaryPanel(const RunSummary& summary, int top) {
    // The box spans x 130 to 670. With top at 100 the ending sits at 117, the lines at 140 and
    // 162, and the bottom edge at 184; a larger line step needs a taller panel.
    DrawPanel({400 - kSummaryPanelHalfWidth, top, 400 + kSummaryPanelHalfWidth,
               top + kSummaryPanelHeight});
    DrawTextAligned(400, top + kSummaryHeadingDrop, GetColor(255, 220, 120), 1, AlignCentre, 0.6,
                    0.6, RunEndText(summary.end, summary.cause));
    DrawRunSummaryLines(summary, top + kSummaryLinesDrop, kSummaryLineStep);
}
