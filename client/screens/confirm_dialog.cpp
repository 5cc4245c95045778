#include "client/screens/confirm_dialog.h"

#include "client/base/text_catalogue.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/screens/menu_panel.h"
#include "kit/draw/graphics.h"

namespace {
constexpr int kBoxLeft = 200, kBoxTop = 220, kBoxRight = 600, kBoxBottom = 380;
}

void OpenConfirm(ConfirmDialog& dialog, const std::string& question) {
    dialog.open = true;
    dialog.yesChosen = false;
    dialog.question = question;
}

ConfirmAnswer UpdateConfirm(ConfirmDialog& dialog) {
    if (!dialog.open) return ConfirmOpen;
    for (int action : {ActionLeft, ActionRight, ActionUp, ActionDown}) {
        if (MenuPressed(action)) dialog.yesChosen = !dialog.yesChosen;
    }
    ConfirmAnswer answer = ConfirmOpen;
    if (MenuChosen()) {
        answer = dialog.yesChosen ? ConfirmYes : ConfirmNo;
    } else if (MenuBack()) {
        answer = ConfirmNo;
    }
    if (answer != ConfirmOpen) dialog.open = false;
    return answer;
}

void DrawConfirm(const ConfirmDialog& dialog) {
    if (!dialog.open) return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 245);
    DrawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, GetColor(20, 20, 40), true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, GetColor(200, 200, 220), false);
    const unsigned int white = GetColor(255, 255, 255);
    DrawTextAligned(400, 265, white, 1, AlignCentre, 0.8, 0.8, dialog.question);
    double yesScale = dialog.yesChosen ? 1.0 : 0.7;
    double noScale = dialog.yesChosen ? 0.7 : 1.0;
    DrawTextAligned(320, 330, white, 1, AlignCentre, yesScale, yesScale, Tr("はい"));
    DrawTextAligned(480, 330, white, 1, AlignCentre, noScale, noScale, Tr("いいえ"));
}
