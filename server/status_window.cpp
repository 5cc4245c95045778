/*
 * Draws the server's status window from state held elsewhere: the console lines, the participants
 * and the traffic counters. DrawStatusWindow does one full redraw and relies on the caller to
 * clear and flip the screen; PrepareStatusFont must run before it, since the rows are spaced for
 * that font size.
 */
#include "server/status_window.h"

#include <cstdio>
#include <string>

#include "common/text_catalogue.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"
#include "server/console.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/participants.h"

namespace {
constexpr int kLineHeight = 10;
constexpr int kNewestConsoleLineY = 175;
constexpr int kInputLineY = 190;
constexpr int kInputTextX = 15;

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void DrawRightAligned(int y, const std::string& text, unsigned int colour) {
    DrawString(kStatusWindowWidth - GetDrawStringWidth(text, static_cast<int>(text.size())), y,
               text, colour);
}

void DrawConsoleLines(unsigned int grey) {
    // The first line of the log sits lowest and each following one 10 pixels higher.
    int y = kNewestConsoleLineY;
    for (const std::string& line : ConsoleLines()) {
        DrawString(0, y, line, grey);
        y -= kLineHeight;
    }
}

void DrawParticipantList(unsigned int white) {
    int freeCounted = 0;
    for (const Participant& p : Participants()) {
        // The count is passed before this slot is added, since ParticipantLine adds the slot
        // itself.
        std::string line = ParticipantLine(p.slot, freeCounted);
        if (!p.Connected()) freeCounted += 1;
        if (!line.empty()) DrawRightAligned(kLineHeight + kLineHeight * p.slot, line, white);
    }
}
}  // namespace

// With 2 players connected and a limit of 4, the first two free slots give 3 and 4 and show
// "(none)"; the third gives 5 and stays blank.
std::string ParticipantLine(int slot, int freeCounted) {
    const Participant& p = Participants()[slot];
    std::string line = std::to_string(slot + 1) + "P: ";
    // Operators are marked so the console shows who can administer the server remotely.
    if (p.Connected())
        return line + p.name + " (" + std::to_string(p.ping) + ")" + (p.isOperator ? " [OP]" : "");
    // Free slots beyond the join limit are left blank.
    if (ActiveCount() + freeCounted + 1 > MaxPlayers()) return "";
    return line + "(none)";
}

void PrepareStatusFont() {
    ChangeFontType(DX_FONTTYPE_NORMAL);
    SetFontSize(kLineHeight);
    SetFontThickness(0);
}

void DrawStatusWindow(double measuredFps) {
    unsigned int white = GetColor(255, 255, 255);
    DrawConsoleLines(GetColor(128, 128, 128));
    DrawString(0, kInputLineY, "> /", white);
    DrawConsoleInput(kInputTextX, kInputLineY);
    const Traffic& traffic = TrafficCounters();
    DrawRightAligned(190, "FPS : " + TwoDecimals(measuredFps), white);
    // Both rates are divided by 1024 before display: 2048 shows as 2.00.
    DrawRightAligned(180, "SEND : " + TwoDecimals(traffic.sentPerSecond / 1024.0), white);
    DrawRightAligned(170, "RECV : " + TwoDecimals(traffic.receivedPerSecond / 1024.0), white);
    DrawRightAligned(
        0,
        Fill(Tr("参加数: %s / %s"), {std::to_string(ActiveCount()), std::to_string(MaxPlayers())}),
        white);
    DrawParticipantList(white);
}
