#include "client/lobby/server_list_draw.h"

#include <algorithm>
#include <string>

#include "client/base/text_draw.h"
#include "client/lobby/online_menu.h"
#include "client/lobby/server_list.h"
#include "client/screens/menu_panel.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/core/clock.h"
#include "kit/draw/graphics.h"
#include "world/difficulty.h"

namespace {
constexpr int kPanelLeft = 40;
constexpr int kPanelRight = 760;
constexpr int kPanelTop = 80;
constexpr int kPanelBottom = 470;
constexpr int kHeaderY = 92;
constexpr int kListFirstRowY = 124;
constexpr int kListRowStep = 34;
constexpr int kVisibleRows = 10;  // the typing row and nine servers
constexpr int kMarkerX = 52;
constexpr int kTitleX = 76;
constexpr int kPlayersX = 470;  // right edges of the number columns
constexpr int kDifficultyX = 560;
constexpr int kDepthX = 650;
constexpr int kPingX = 745;
constexpr int kDescriptionY = 485;
constexpr int kListHintY = 560;
constexpr int kColumnGap = 12;  // at least between a server's name and its numbers
constexpr int kDescriptionWidth = kPanelRight - kPanelLeft;  // as wide as the table above
constexpr int kTableFont = 1;
constexpr double kRowScale = 0.6;
constexpr double kHeaderScale = 0.5;
// The page's own panel: wider than the other online pages, for the columns.
constexpr PanelBox kPagePanel = {24, 10, 776, 590};
// One literal, so that the catalogue's check finds it whole.
// clang-format off
constexpr const char* kKeysHint =
    TrMark("↑↓ 選択  Enter 参加  F お気に入り  Delete 履歴から削除  R 更新  Tab アドレス入力  Esc 戻る");
// clang-format on

unsigned int RowColour(bool chosen, bool grey) {
    if (grey) return GetColor(110, 110, 110);
    return chosen ? GetColor(255, 255, 160) : GetColor(255, 255, 255);
}

// The frame of the table, on the page's panel.
void DrawTableFrame() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 160);
    DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, GetColor(0, 0, 0), true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, GetColor(200, 200, 200), false);
}

void DrawCell(int x, int y, unsigned int colour, int align, double scale, const std::string& text) {
    DrawTextAligned(x, y, colour, kTableFont, align, scale, scale, text);
}

// A row's cell right-aligned at x; returns where its text begins.
int DrawNumberCell(int x, int y, unsigned int colour, const std::string& text) {
    DrawCell(x, y, colour, AlignRight, kRowScale, text);
    return x - TextWidth(kTableFont, kRowScale, text);
}

void DrawHeader() {
    const unsigned int grey = GetColor(170, 170, 170);
    DrawCell(kTitleX, kHeaderY, grey, AlignLeft, kHeaderScale, Tr("サーバー"));
    DrawCell(kPlayersX, kHeaderY, grey, AlignRight, kHeaderScale, Tr("人数"));
    DrawCell(kDifficultyX, kHeaderY, grey, AlignRight, kHeaderScale, Tr("難易度"));
    DrawCell(kDepthX, kHeaderY, grey, AlignRight, kHeaderScale, Tr("最深"));
    DrawCell(kPingX, kHeaderY, grey, AlignRight, kHeaderScale, Tr("応答"));
}

// The row's answer time and what the server last told, in their columns; returns where the
// leftmost of them begins.
int DrawRowNumbers(const ServerRow& row, ServerRowState state, int y, unsigned int colour) {
    if (state == RowWaiting) return DrawNumberCell(kPingX, y, colour, "...");
    const int pingLeft =
        DrawNumberCell(kPingX, y, colour,
                       state == RowSilent ? Tr("応答なし") : std::to_string(row.pingMs) + " ms");
    if (state == RowSilent && row.lastAnswerAt < 0) return pingLeft;  // nothing known to show
    const ServerInfoMsg& info = row.info;
    DrawNumberCell(kDifficultyX, y, colour, DifficultyName(info.difficulty));
    DrawNumberCell(kDepthX, y, colour,
                   info.reachedRow < 0 ? std::string("-") : IntToText(info.reachedRow, 1) + "m");
    return DrawNumberCell(kPlayersX, y, colour,
                          std::to_string(info.activeCount) + "/" + std::to_string(info.maxPlayers));
}

// A server's row: its name (as much as the room before its numbers holds) and its numbers.
void DrawServerRow(const ServerRow& row, int y, bool chosen, Millis now) {
    const ServerRowState state = RowState(row, now);
    const unsigned int colour = RowColour(chosen, state == RowSilent);
    const int numbersLeft = DrawRowNumbers(row, state, y, colour);
    const std::string mark = row.favourite ? "★ " : "";
    DrawCell(kTitleX, y, colour, AlignLeft, kRowScale,
             FitTextToWidth(kTableFont, kRowScale, mark + RowTitle(row),
                            numbersLeft - kColumnGap - kTitleX));
}

// The first row shown: the chosen one stays in view.
int FirstShown(int chosen, int count) {
    return std::clamp(chosen - kVisibleRows + 1, 0, std::max(0, count - kVisibleRows));
}
}  // namespace

void DrawServerListPage() {
    DrawMenuPage(kPagePanel);
    DrawMenuHeading(42, Tr("サーバー一覧"));
    DrawTableFrame();
    DrawHeader();
    const Millis now = GetNowCount();
    const std::vector<ServerRow>& rows = serverList.rows;
    const int count = 1 + static_cast<int>(rows.size());
    int chosen = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[i].address == onlineMenu.pageChoice) chosen = i + 1;
    const int first = FirstShown(chosen, count);
    for (int shown = 0; shown < kVisibleRows && first + shown < count; ++shown) {
        const int index = first + shown;
        const int y = kListFirstRowY + kListRowStep * shown;
        if (index == chosen)
            DrawCell(kMarkerX, y, RowColour(true, false), AlignLeft, kRowScale, "▶");
        if (index == 0) {
            DrawCell(kTitleX, y, RowColour(index == chosen, false), AlignLeft, kRowScale,
                     Tr("アドレスを入力して接続"));
        } else {
            DrawServerRow(rows[index - 1], y, index == chosen, now);
        }
    }
    if (rows.empty())
        DrawCell(400, kListFirstRowY + kListRowStep, GetColor(150, 150, 150), AlignCentre,
                 kRowScale, Tr("サーバーを探しています..."));
    if (chosen > 0 && !rows[chosen - 1].details.description.empty())
        DrawCell(400, kDescriptionY, GetColor(220, 220, 220), AlignCentre, kRowScale,
                 FitTextToWidth(kTableFont, kRowScale, rows[chosen - 1].details.description,
                                kDescriptionWidth));
    DrawMenuHint(kListHintY, Tr(kKeysHint));
}
