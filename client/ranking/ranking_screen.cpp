#include "client/ranking/ranking_screen.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "client/base/frame_state.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/players/tiers.h"
#include "client/ranking/ranked_replays.h"
#include "client/ranking/ranking.h"
#include "client/ranking/ranking_text.h"
#include "client/screens/menu_panel.h"
#include "client/screens/screens.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"
#include "kit/system/key_codes.h"
#include "world/difficulty.h"
#include "world/map.h"

namespace {
// A held Up or Down moves one row on the press and then every fourth frame.
constexpr int kScrollRepeat = 4;
constexpr int kRowTop = 100;
constexpr int kRowHeight = 38;
// The new record's "!NEW!" stands once, in the margin left of its place.
constexpr int kNewX = 40;
// The chosen row's marker spans the row, its cursor left of the "!NEW!".
constexpr int kMarkerCentreX = 400;
constexpr int kMarkerHalfWidth = 380;
constexpr int kMarkerDrop = 2;  // from a row's y to the middle of its texts
// The row's columns: the players' count and each material right-aligned, each material's label
// left-aligned a little after it (so that "Wood" and "Pickaxe" stay two words), each column
// as wide as its longest text in either language.
constexpr int kPlayersRight = 376;
constexpr int kPickaxeRight = 476;
constexpr int kPickaxeLabelLeft = 482;
constexpr int kArmourRight = 646;
constexpr int kArmourLabelLeft = 652;
// The replay mark sits right of the armour's label (which ends by 716).
constexpr int kReplayMarkX = 744;
constexpr int kWatchKey = kKeyR;

// Per page, per row: the replay file of the row's run, or empty.
std::array<std::vector<std::string>, kRankDifficulties> replayFiles;
std::string watchRequest;

bool Repeats(int hold) {
    return hold > 0 && hold % kScrollRepeat == 1;
}

const std::string& ReplayOfRow(int difficulty, int row) {
    static const std::string kNone;
    const std::vector<std::string>& files = replayFiles[difficulty];
    return row >= 0 && row < static_cast<int>(files.size()) ? files[row] : kNone;
}
}  // namespace

void UpdateRankingScreen() {
    StepRankingScreen(AnyActionState(ActionLeft), AnyActionState(ActionRight),
                      AnyActionState(ActionUp), AnyActionState(ActionDown));
    if (HotKeyState(kWatchKey) == 1) {
        watchRequest = ReplayOfRow(shownDifficulty, rankTables[shownDifficulty].cursor);
    }
}

void StepRankingScreen(int leftHold, int rightHold, int upHold, int downHold) {
    if (leftHold == 1 && shownDifficulty > 0) --shownDifficulty;
    if (rightHold == 1 && shownDifficulty < kRankDifficulties - 1) ++shownDifficulty;
    shownDifficulty = std::clamp(shownDifficulty, 0, kRankDifficulties - 1);

    RankTable& table = rankTables[shownDifficulty];
    const int count = static_cast<int>(table.records.size());
    if (Repeats(upHold)) --table.cursor;
    if (Repeats(downHold)) ++table.cursor;
    table.cursor = std::clamp(table.cursor, 0, std::max(count - 1, 0));
    // The page follows the chosen row.
    const int lastScroll = std::max(0, count - kRankRowsShown);
    table.scroll = std::clamp(table.scroll, table.cursor - kRankRowsShown + 1, table.cursor);
    table.scroll = std::clamp(table.scroll, 0, lastScroll);
}

void FindRankingReplays() {
    for (int difficulty = 0; difficulty < kRankDifficulties; ++difficulty) {
        replayFiles[difficulty] = ReplaysOfRankLines(difficulty, rankTables[difficulty].records);
    }
}

std::string TakeRankingWatchRequest() {
    return std::exchange(watchRequest, std::string());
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
    if (count > 0) {
        const int chosen = table.cursor - table.scroll;
        DrawMenuMarker(kMarkerCentreX, kRowTop + kRowHeight * chosen + kMarkerDrop,
                       kMarkerHalfWidth);
    }
    for (int r = 0; r < kRankRowsShown && table.scroll + r < count; ++r) {
        const int i = table.scroll + r;
        const int y = kRowTop + kRowHeight * r;
        const RankRecord& record = table.records[i];
        if (!ReplayOfRow(shownDifficulty, i).empty()) DrawReplayMark(kReplayMarkX, y + kMarkerDrop);
        DrawTextAligned(160, y, white, 1, AlignRight, 1.0, 1.0, PlaceText(i + 1));
        DrawTextAligned(330, y, white, 1, AlignRight, 1.0, 1.0, RankResultText(record, kEndDepth));
        DrawTextAligned(kPlayersRight, y + 4, white, 4, AlignRight, 1.0, 1.0,
                        Fill(TrN("%s人", "%s人", static_cast<unsigned long>(record.players)),
                             {IntToText(record.players, 1)}));
        DrawTextAligned(kPickaxeRight, y + 4, white, 4, AlignRight, 1.0, 1.0,
                        Tr(Tier(record.pickaxe).material));
        DrawTextAligned(kPickaxeLabelLeft, y + 6, grey, 0, AlignLeft, 1.0, 1.0, Tr("ピッケル"));
        DrawTextAligned(kArmourRight, y + 4, white, 4, AlignRight, 1.0, 1.0,
                        Tr(Tier(record.armour).material));
        DrawTextAligned(kArmourLabelLeft, y + 6, grey, 0, AlignLeft, 1.0, 1.0, Tr("アーマー"));
        if (shownDifficulty == lastRunDifficulty && i == table.newIndex) {
            DrawTextAligned(kNewX, y, yellow, 4, AlignLeft, 1.0, 1.0, Tr("!NEW!"));
        }
    }

    if (count == 0) DrawTextAligned(400, 250, grey, 1, AlignCentre, 1.0, 1.0, Tr("記録なし"));
    const bool watchable = !ReplayOfRow(shownDifficulty, table.cursor).empty();
    DrawMenuHint(508, watchable ? Tr("左右で難易度変更 / 上下で選択 / R でリプレイを見る")
                                : Tr("左右で難易度変更 / 上下で選択"));
    // Where the press leads: back to the title when no run came before, else a new run.
    DrawTextAligned(400, 540, white, 0, AlignCentre, 0.9, 0.9,
                    WithDigKey(frameState.rankingAfterRun ? Tr("掘りボタン ({key}) でリスタート")
                                                          : Tr("掘りボタン ({key}) でタイトルへ")));
    DrawVersionCorner();
}
