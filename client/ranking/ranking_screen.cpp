#include "client/ranking/ranking_screen.h"

#include <algorithm>

#include "client/base/frame_state.h"
#include "client/base/text_catalogue.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/players/tiers.h"
#include "client/ranking/ranking.h"
#include "client/ranking/ranking_text.h"
#include "client/screens/menu_panel.h"
#include "client/screens/screens.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"
#include "world/difficulty.h"
#include "world/map.h"

namespace {
// A held Up or Down moves one row on the press and then every fourth frame.
constexpr int kScrollRepeat = 4;
constexpr int kRowTop = 100;
constexpr int kRowHeight = 38;
constexpr int kNewRightX = 780;  // past the armour's label

bool Repeats(int hold) {
    return hold > 0 && hold % kScrollRepeat == 1;
}
}  // namespace

void UpdateRankingScreen() {
    StepRankingScreen(AnyActionState(ActionLeft), AnyActionState(ActionRight),
                      AnyActionState(ActionUp), AnyActionState(ActionDown));
}

void StepRankingScreen(int leftHold, int rightHold, int upHold, int downHold) {
    if (leftHold == 1 && shownDifficulty > 0) --shownDifficulty;
    if (rightHold == 1 && shownDifficulty < kRankDifficulties - 1) ++shownDifficulty;
    shownDifficulty = std::clamp(shownDifficulty, 0, kRankDifficulties - 1);

    RankTable& table = rankTables[shownDifficulty];
    int lastScroll = std::max(0, static_cast<int>(table.records.size()) - kRankRowsShown);
    if (Repeats(upHold)) table.scroll = std::max(table.scroll - 1, 0);
    if (Repeats(downHold)) table.scroll = std::min(table.scroll + 1, lastScroll);
}

void DrawRankingScreen() {
    const unsigned int white = GetColor(255, 255, 255);
    const unsigned int grey = GetColor(200, 200, 200);
    const unsigned int yellow = GetColor(255, 255, 0);
    const RankTable& table = rankTables[shownDifficulty];

    DrawMenuPage({14, 6, 786, 560});
    DrawTextAligned(400, 40, white, 2, AlignCentre, 1.0, 1.0,
                    Fill(Tr("レコード [%s]"), {DifficultyName(shownDifficulty)}));

    const int count = static_cast<int>(table.records.size());
    for (int r = 0; r < kRankRowsShown && table.scroll + r < count; ++r) {
        const int i = table.scroll + r;
        const int y = kRowTop + kRowHeight * r;
        const RankRecord& record = table.records[i];
        DrawTextAligned(160, y, white, 1, AlignRight, 1.0, 1.0, PlaceText(i + 1));
        DrawTextAligned(330, y, white, 1, AlignRight, 1.0, 1.0, RankResultText(record, EndDepth));
        DrawTextAligned(380, y + 4, white, 4, AlignRight, 1.0, 1.0,
                        Fill(TrN("%s人", "%s人", static_cast<unsigned long>(record.players)),
                             {IntToText(record.players, 1)}));
        DrawTextAligned(480, y + 4, white, 4, AlignRight, 1.0, 1.0,
                        Tr(Tier(record.pickaxe).material));
        DrawTextAligned(480, y + 6, grey, 0, AlignLeft, 1.0, 1.0, Tr("ピッケル"));
        DrawTextAligned(640, y + 4, white, 4, AlignRight, 1.0, 1.0,
                        Tr(Tier(record.armour).material));
        DrawTextAligned(640, y + 6, grey, 0, AlignLeft, 1.0, 1.0, Tr("アーマー"));
        if (shownDifficulty == lastRunDifficulty && i == table.newIndex) {
            DrawTextAligned(kNewRightX, y, yellow, 4, AlignRight, 1.0, 1.0, Tr("!NEW!"));
            DrawTextAligned(40, y, yellow, 4, AlignLeft, 1.0, 1.0, Tr("!NEW!"));
        }
    }

    if (count == 0) DrawTextAligned(400, 250, grey, 1, AlignCentre, 1.0, 1.0, Tr("記録なし"));
    DrawTextAligned(400, 508, grey, 1, AlignCentre, 0.5, 0.5,
                    Tr("左右 で難易度変更   上下 でスクロール"));
    // Where the press leads: back to the title when no run came before, else a new run.
    DrawTextAligned(400, 540, white, 0, AlignCentre, 0.9, 0.9,
                    WithDigKey(frameState.rankingAfterRun ? Tr("掘りボタン ({key}) でリスタート")
                                                          : Tr("掘りボタン ({key}) でタイトルへ")));
    DrawVersionCorner();
}
