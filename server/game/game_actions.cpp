#include "server/game/game_actions.h"

#include "net/messages.h"
#include "server/files/server_log.h"
#include "server/game/game_cycle.h"
#include "server/game/guard/ban_commands.h"
#include "server/game/participant_events.h"

void KickSlot(int slot) {
    Participant& kicked = Participants()[slot];
    BanAfterKick(kicked);
    KickParticipant(kicked);
    Log(std::to_string(slot + 1) + "P をキックした");
}

bool RestartGame() {
    if (CurrentGameState() != StatePlaying) return false;
    EndGame();
    Log("ゲームをリセットする");
    return true;
}

void Announce(const std::string& text) {
    SendToAll(BuildServerSay(text));
    Log("! Server > " + text);
}
