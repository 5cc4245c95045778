/*
 * Ends a participant's life or session, making the change first and running GameEndCheck after it,
 * so the check sees the new state. A kick is a refusal message followed by the ordinary leave.
 */
#include "server/game/participant_events.h"

#include <string>

#include "common/text_catalogue.h"
#include "net/messages.h"
#include "server/files/server_log.h"
#include "server/game/game_cycle.h"
#include "server/game/map_server.h"

void MarkDead(Participant& participant) {
    if (!participant.Active() || !participant.inPlay || participant.dead) return;
    participant.dead = true;
    GameEndCheck();
}

void LeaveParticipant(Participant& participant) {
    if (!participant.Connected()) return;
    // The others never heard of a slot that was only reserved: nothing to tell them.
    const bool wasActive = participant.Active();
    SendTo(participant, BuildDisconnect());
    // This clears the connection, so wasActive had to be read earlier; slot and name survive for
    // the broadcast and the log line.
    FreeSlot(participant);
    GameEndCheck();
    if (wasActive) SendToOthers(&participant, BuildAbsentPlayerState(participant.slot));
    Log(Fill(Tr("%sP : %s が退室"), {std::to_string(participant.slot + 1), participant.name}));
}

void KickParticipant(Participant& participant) {
    if (!participant.Connected()) return;
    const CMapServer& map = ServerMap();
    SendTo(participant, BuildJoinReply(kRefusedBanned, map.reachedRow, map.difficulty));
    LeaveParticipant(participant);
}
