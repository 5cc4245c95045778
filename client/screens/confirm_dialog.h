#pragma once
#include <string>
// A yes/no question over whatever is on screen. It opens on "いいえ", so a stray press of Dig
// never throws anything away.

enum ConfirmAnswer { ConfirmOpen = 0, ConfirmYes = 1, ConfirmNo = 2 };

struct ConfirmDialog {
    bool open = false;
    bool yesChosen = false;
    std::string question;
};

void OpenConfirm(ConfirmDialog& dialog, const std::string& question);
// Once per frame while open: Left/Right/Up/Down move, Dig or Enter answers, back answers no.
// The dialog closes on an answer.
ConfirmAnswer UpdateConfirm(ConfirmDialog& dialog);
void DrawConfirm(const ConfirmDialog& dialog);
