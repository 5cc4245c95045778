/*
 * Carries out operator and vote actions on the running game by calling the kick, ban and
 * life-cycle code, and sends the server's words to one participant or to everyone, logging the
 * latter.
 */
#include "server/game/game_actions.h"

#include "common/text_catalogue.h"
#include "net/messages.h"
#include "server/files/server_log.h"
#include "server/game/game_cycle.h"
#include "server/game/guard/ban_commands.h"
#include "server/game/participant_events.h"

void KickSlot(int slot) {
    Participant& kicked = Participants()[slot];
    // Runs before the kick, since the ban needs the slot still connected to take its address.
    BanAfterKick(kicked);
    KickParticipant(kicked);
    Log(Fill(Tr("%sP をキックした"), {std::to_string(slot + 1)}));
}

bool RestartGame() {
    if (CurrentGameState() != StatePlaying) return false;
    EndGame();
    Log(Tr("ゲームをリセットする"));
    return true;
}

bool RestartGameByOperator() {
    if (CurrentGameState() != StatePlaying) return false;
    Announce("オペレーターがゲームをリセットしました");
    return RestartGame();
}

void Announce(const std::string& text) {
    SendToAll(BuildServerSay(text));
    Log("! Server > " + text);
}

void Tell(const Participant& participant, const std::string& text) {
    SendTo(participant, BuildServerSay(text));
}
