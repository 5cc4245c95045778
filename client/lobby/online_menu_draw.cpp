// The online menu's screens: the two fields with connect and back, the wait for the server, and
// why an attempt failed or a session was lost.
#include "client/base/frame_state.h"
#include "client/base/text_draw.h"
#include "client/chat/text_cursor.h"
#include "client/lobby/end_reasons.h"
#include "client/lobby/online_menu.h"
#include "client/lobby/server_list_draw.h"
#include "client/online/session.h"
#include "client/screens/menu_panel.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"
#include "kit/system/key_input.h"
#include "net/protocol.h"

namespace {
constexpr const char* kItemLabels[kOnlineMenuItems] = {TrMark("おなまえ"), TrMark("接続先IP"),
                                                       TrMark("接続"), TrMark("戻る")};
constexpr int kItemTop = 240;
constexpr int kItemSpacing = 90;
constexpr int kFieldOffset = 32;  // a field's text sits this far below its label (its cursor bar
                                  // reaching above the letters clears the chosen, larger label)
constexpr int kRecentHintOffset = 58;
constexpr int kChoiceY = 520;
constexpr int kChoiceX[] = {300, 500};  // 再接続, 戻る
constexpr const char* kChoiceLabels[] = {TrMark("再接続 (R)"), TrMark("戻る")};
constexpr int kChoiceHalfWidth = 85;
constexpr int kMarkerHalfWidth = 150;
constexpr int kOnlineHintY = 572;
constexpr PanelBox kOnlinePanel = {130, 70, 670, 592};
// A line's room on the panel, 20 pixels clear of its frame at either side.
constexpr int kLineWidth = kOnlinePanel.right - kOnlinePanel.left - 40;
constexpr int kHeadingFont = 2;
constexpr double kHeadingScale = 0.8;
constexpr int kDescriptionFont = 1;
constexpr int kFieldFont = 1;
constexpr double kDescriptionScale = 0.6;

void DrawCentred(int y, unsigned int colour, int font, double scale, const std::string& text) {
    DrawTextAligned(400, y, colour, font, AlignCentre, scale, scale, text);
}

unsigned int White() {
    return GetColor(255, 255, 255);
}

// The page's heading: a server's name (up to 40 bytes, from its operator) is shortened to the
// panel; in "Connecting to %s" the rest of the line is kept whole.
void DrawHeading(const std::string& line, const std::string& name) {
    const std::string empty = Fill(line, {""});
    const int nameRoom = kLineWidth - TextWidth(kHeadingFont, kHeadingScale, empty);
    DrawCentred(120, White(), kHeadingFont, kHeadingScale,
                Fill(line, {FitTextToWidth(kHeadingFont, kHeadingScale, name, nameRoom)}));
}

// The text a field shows: the input's text, with the cursor while it is edited.
std::string FieldText(int item, bool barShown) {
    const bool edited = onlineMenu.editing && onlineMenu.selection == item;
    const int handle = item == ItemName ? onlineMenu.nameInput : onlineMenu.addressInput;
    const std::string& fieldText = item == ItemName ? onlineMenu.nameText : onlineMenu.addressText;
    const std::string text = handle >= 0 ? GetKeyInputString(handle) : fieldText;
    if (!edited) return item == ItemName && text.empty() ? Tr("(名無し)") : text;
    const std::string composition = item == ItemName ? GetIMEInputString() : std::string();
    return TextWithCursor(text, GetKeyInputCursorPosition(handle), barShown, composition);
}

// A field at its size, made smaller while its text would be wider than the panel's line (an
// address of 50 bytes), so that the whole of what is typed stays in view. The size is taken with
// the cursor's bar shown, so that the blinking does not change it.
void DrawField(int item) {
    const int widest = TextWidth(kFieldFont, 1.0, FieldText(item, true));
    const double scale = widest > kLineWidth ? static_cast<double>(kLineWidth) / widest : 1.0;
    DrawCentred(kItemTop + kItemSpacing * item + kFieldOffset, White(), kFieldFont, scale,
                FieldText(item, CursorBarShown(frameState.sceneFrames)));
}

// The server chosen on the list page by its name, with its description; else the address.
std::string ServerShown() {
    return onlineMenu.serverName.empty() ? onlineMenu.addressText : onlineMenu.serverName;
}

void DrawServerDescription(int y) {
    if (onlineMenu.serverDescription.empty()) return;
    DrawCentred(y, GetColor(200, 200, 200), kDescriptionFont, kDescriptionScale,
                FitTextToWidth(kDescriptionFont, kDescriptionScale, onlineMenu.serverDescription,
                               kLineWidth));
}

void DrawEntering() {
    DrawHeading("%s", onlineMenu.serverName.empty() ? std::string(Tr("オンライン"))
                                                    : onlineMenu.serverName);
    DrawServerDescription(170);
    if (!onlineMenu.editing) {
        DrawMenuMarker(400, kItemTop + kItemSpacing * onlineMenu.selection, kMarkerHalfWidth);
    }
    for (int item = 0; item < kOnlineMenuItems; ++item) {
        const bool selected = item == onlineMenu.selection;
        const bool dimmed = onlineMenu.editing && !selected;
        DrawCentred(kItemTop + kItemSpacing * item, dimmed ? GetColor(120, 120, 120) : White(), 1,
                    selected ? 0.9 : 0.7, Tr(kItemLabels[item]));
    }
    for (int item : {ItemName, ItemAddress}) DrawField(item);
    const int recentCount = static_cast<int>(onlineMenu.recentServers.size());
    if (onlineMenu.editing && onlineMenu.selection == ItemAddress && recentCount > 0) {
        const std::string shown = onlineMenu.recentIndex < 0
                                      ? std::string("-")
                                      : std::to_string(onlineMenu.recentIndex + 1);
        DrawCentred(kItemTop + kItemSpacing * ItemAddress + kRecentHintOffset,
                    GetColor(160, 160, 160), 1, 0.5,
                    Fill(Tr("↑↓ 最近の接続先 %s / %s"), {shown, std::to_string(recentCount)}));
    }
    DrawMenuHint(kOnlineHintY, onlineMenu.editing
                                   ? Tr("Enter で確定 / Escape で取り消し")
                                   : Tr("上下で選択 / 掘る・Enter で決定・入力 / Escape で戻る"));
    // The field's own drawing goes outside the window: only the input method's candidates show.
    if (onlineMenu.editing && onlineMenu.selection == ItemName) {
        DrawKeyInputString(-100, 600, onlineMenu.nameInput);
    }
}

void DrawWaiting() {
    DrawHeading(Tr("%s に接続中"), ServerShown());
    DrawServerDescription(170);
    DrawCentred(300, White(), 1, 0.7, Tr("サーバーの応答を待っています...."));
}

// Reconnect or go back, the chosen one bright and marked.
void DrawEndChoices() {
    DrawMenuMarker(kChoiceX[onlineMenu.endChoice], kChoiceY, kChoiceHalfWidth);
    DrawMenuHint(kOnlineHintY, Tr("左右で選択 / 掘る・Enter で決定 / R で再接続 / Escape で戻る"));
    for (int choice : {ChoiceReconnect, ChoiceBack}) {
        const bool chosen = choice == onlineMenu.endChoice;
        DrawTextAligned(kChoiceX[choice], kChoiceY, chosen ? White() : GetColor(120, 120, 120), 1,
                        AlignCentre, chosen ? 0.8 : 0.7, chosen ? 0.8 : 0.7,
                        Tr(kChoiceLabels[choice]));
    }
}

void DrawFailed() {
    DrawHeading(Tr("%s に接続中"), ServerShown());
    DrawCentred(300, GetColor(200, 100, 100), 1, 0.7, Tr("接続に失敗しました"));
    DrawCentred(360, White(), 1, 0.7, FailedAttemptText(session.endReason));
    DrawEndChoices();
    if (session.endReason != EndVersionDiffers) return;
    DrawCentred(420, White(), 1, 0.6, Fill(Tr("あなた : %s"), {std::to_string(ProtocolVersion)}));
    DrawCentred(450, White(), 1, 0.6,
                Fill(Tr("サーバー : %s"), {std::to_string(session.serverVersion)}));
}

void DrawLost() {
    DrawCentred(120, White(), kHeadingFont, kHeadingScale, Tr("オンライン"));
    // The server ending the session is no fault of the connection.
    const bool ended = session.endReason == EndDisconnected;
    DrawCentred(300, GetColor(200, 100, 100), 1, 0.7,
                ended ? Tr("セッションが終了しました") : Tr("通信が切断されました"));
    DrawCentred(360, White(), 1, 0.7, LostSessionText(session.endReason));
    DrawEndChoices();
}
}  // namespace

void DrawOnlineMenu() {
    // The server list brings its own, wider panel.
    if (onlineMenu.state != MenuServerList) DrawMenuPage(kOnlinePanel);
    switch (onlineMenu.state) {
        case MenuServerList:
            DrawServerListPage();
            break;
        case MenuEntering:
            DrawEntering();
            break;
        case MenuWaiting:
            DrawWaiting();
            break;
        case MenuFailed:
            DrawFailed();
            break;
        case MenuLost:
            DrawLost();
            break;
        default:
            break;
    }
}
