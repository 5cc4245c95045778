/*
 * Draws a table with one row per action and one column per connected device, followed by lines on
 * the other keys. Names are looked up at every draw, so the page keeps no copy of the bindings
 * that could go stale. The update only reports that the player wants to leave; closing the page is
 * up to the caller.
 */
#include "client/screens/controls_page.h"

#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/screens/menu_panel.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"

namespace {
constexpr int kNameColumnX = 120;
constexpr int kSlotsCentreX = 490;  // the device columns are centred here
// Four columns span x 265 to 715, inside the panel's right edge at 784; a fifth would put the last
// at 790.
constexpr int kSlotStep = 150;
constexpr int kHeaderY = 140;
constexpr int kControlsFirstRowY = 190;
// Eight actions end at y 414. A ninth would land at 446, almost on the key lines at 452.
constexpr int kControlsRowStep = 32;
constexpr double kTextScale = 0.6;
// Below the actions: what the keys do in menus and online, and the keys that are no action.
constexpr int kKeyLinesY = 452;
// Four lines take y 452 to 518; a sixth would fall at 562, onto the leave hint.
constexpr int kKeyLineStep = 22;
constexpr int kLeaveHintY = 565;
}  // namespace

bool UpdateControlsPage() {
    return MenuChosen() || MenuBack();
}

void DrawControlsPage() {
    const unsigned int white = GetColor(255, 255, 255);
    const unsigned int grey = GetColor(200, 200, 200);
    const unsigned int gold = GetColor(255, 220, 120);
    DrawMenuPage({16, 40, 784, 590});
    DrawMenuHeading(80, Tr("操作方法"));
    for (int action = 0; action < kActionCount; ++action) {
        DrawTextAligned(kNameColumnX, kControlsFirstRowY + kControlsRowStep * action, white, 1,
                        AlignCentre, kTextScale, kTextScale, ActionName(action));
    }
    int columns = 0;
    // Counted before drawing, because the first column's place depends on how many there are.
    for (int slot = 0; slot < kDeviceSlots; ++slot) columns += DeviceOf(slot)->kind != DeviceNone;
    // Two columns start at 490 - 75 = 415 and the second is at 565; three stand at 340, 490 and
    // 640.
    const int firstX = kSlotsCentreX - (columns - 1) * kSlotStep / 2;
    int column = 0;
    for (int slot = 0; slot < kDeviceSlots; ++slot) {
        const InputDevice& device = *DeviceOf(slot);
        if (device.kind == DeviceNone) continue;
        // Advances only for slots with a device, so no gaps appear. The heading still uses the
        // slot number: devices in slots 0 and 2 stand side by side as players 1 and 3.
        int x = firstX + kSlotStep * column++;
        DrawTextAligned(x, kHeaderY - 22, gold, 1, AlignCentre, kTextScale, kTextScale,
                        Fill(Tr("プレイヤー %s"), {std::to_string(slot + 1)}));
        DrawTextAligned(x, kHeaderY + 4, grey, 1, AlignCentre, kTextScale, kTextScale,
                        DeviceName(device));
        for (int action = 0; action < kActionCount; ++action) {
            DrawTextAligned(x, kControlsFirstRowY + kControlsRowStep * action, grey, 1, AlignCentre,
                            kTextScale, kTextScale, DeviceBindingName(device, action));
        }
    }
    const std::string keyLines[] = {
        Tr("メニューでは 掘る・Enter で決定 / ジャンプ・バクダン・Escape で戻る"),
        Fill(Tr("オンライン: %s でチャット / %s・%s で投票 (賛成・反対)"),
             {KeyName(hotKeys.chat), KeyName(hotKeys.voteok), KeyName(hotKeys.voteng)}),
        Tr("Escape 短押しでポーズメニュー / 長押しでタイトルへ"),
        Fill(Tr("%s でデバッグ表示 / Alt+Enter・F11 で全画面 / F12 でスクリーンショット"),
             {KeyName(hotKeys.info)})};
    int y = kKeyLinesY;
    for (const std::string& line : keyLines) {
        DrawMenuHint(y, line);
        y += kKeyLineStep;
    }
    DrawMenuHint(kLeaveHintY, Tr("決定・戻るキーで戻る"));
}
