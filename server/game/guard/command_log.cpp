#include "server/game/guard/command_log.h"

#include <string>

#include "server/files/server_log.h"

namespace {
void Summarise(Participant& p) {
    if (p.heldCommandLines > 0) {
        Log(SlotAndName(p) + " のコマンドのログ " + std::to_string(p.heldCommandLines) +
            " 行を省略");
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
