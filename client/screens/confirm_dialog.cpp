/*
 * Works on a dialog struct the caller owns: opening it sets the question, the update moves the
 * choice and reports an answer once, and drawing reads the same fields. A closed dialog updates to
 * ConfirmOpen, so that value means no answer yet, not that the box is showing.
 */
#include "client/screens/confirm_dialog.h"

#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/screens/menu_panel.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"

namespace {
constexpr int kBoxLeft = 180, kBoxTop = 215, kBoxRight = 620, kBoxBottom = 385;
// Both answers lie 80 from the box's middle, (180 + 620) / 2 = 400.
constexpr int kYesX = 320, kNoX = 480, kAnswerY = 318, kAnswerHalfWidth = 62, kDialogHintY = 362;
constexpr int kDim = 110;
}  // namespace

void OpenConfirm(ConfirmDialog& dialog, const std::string& question) {
    dialog.open = true;
    dialog.yesChosen = false;
    dialog.question = question;
}

ConfirmAnswer UpdateConfirm(ConfirmDialog& dialog) {
    if (!dialog.open) return ConfirmOpen;
    for (int action : {ActionLeft, ActionRight, ActionUp, ActionDown}) {
        // With two answers every direction just flips the choice, so two directions pressed in one
        // frame cancel out. This runs before the answer is read, so a flip and a choose in the
        // same frame answer with the new choice.
        if (MenuPressed(action)) dialog.yesChosen = !dialog.yesChosen;
    }
    ConfirmAnswer answer = ConfirmOpen;
    if (MenuChosen()) {
        // Choosing is tested before back and wins if both come in one frame.
        answer = dialog.yesChosen ? ConfirmYes : ConfirmNo;
    } else if (MenuBack()) {
        answer = ConfirmNo;
    }
    if (answer != ConfirmOpen) dialog.open = false;
    return answer;
}

void DrawConfirm(const ConfirmDialog& dialog) {
    if (!dialog.open) return;
    DrawMenuBackdrop(kDim);
    DrawPanel({kBoxLeft, kBoxTop, kBoxRight, kBoxBottom});
    const unsigned int white = GetColor(255, 255, 255);
    DrawTextAligned(400, 260, white, 1, AlignCentre, 0.8, 0.8, dialog.question);
    DrawMenuMarker(dialog.yesChosen ? kYesX : kNoX, kAnswerY, kAnswerHalfWidth);
    double yesScale = dialog.yesChosen ? 1.0 : 0.7;
    double noScale = dialog.yesChosen ? 0.7 : 1.0;
    DrawTextAligned(kYesX, kAnswerY, white, 1, AlignCentre, yesScale, yesScale, Tr("はい"));
    DrawTextAligned(kNoX, kAnswerY, white, 1, AlignCentre, noScale, noScale, Tr("いいえ"));
    DrawMenuHint(kDialogHintY, Tr("左右で選択 / 掘る・Enter で決定 / Escape でいいえ"));
}
