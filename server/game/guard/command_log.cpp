/*
 * Limits each participant's command lines in the log with a fixed window and counters kept in the
 * Participant itself, and reports the held lines once the window ends.
 */
#include "server/game/guard/command_log.h"

#include <string>

#include "common/text_catalogue.h"
#include "server/files/server_log.h"

namespace {
void Summarise(Participant& p) {
    if (p.heldCommandLines > 0) {
        Log(Fill(Tr("%s のコマンドのログ %s 行を省略"),
                 {SlotAndName(p), std::to_string(p.heldCommandLines)}));
    }
    p.heldCommandLines = 0;
}
}  // namespace

bool CommandLineLogged(Participant& p) {
    Millis now = GetNowCount();
    if (now - p.commandLogWindowStart >= kCommandLogWindowMs) {
        Summarise(p);
        p.commandLogWindowStart = now;
        p.commandLinesInWindow = 0;
    }
    // With a budget of 30, the 31st line in a window is held and adds 1 to the summary's count.
    if (p.commandLinesInWindow >= kLoggedCommandLinesPerWindow) {
        p.heldCommandLines += 1;
        return false;
    }
    p.commandLinesInWindow += 1;
    return true;
}

void FlushCommandLogSummaries() {
    Millis now = GetNowCount();
    for (Participant& p : Participants()) {
        if (!p.Connected() || now - p.commandLogWindowStart >= kCommandLogWindowMs) Summarise(p);
    }
}
