#pragma once

#include "server/game/participants.h"

// What happens to a participant that changes the course of the game: each is followed by the
// game-end check.
// Only an active, in-play, living participant dies; the game-end check follows.
void MarkDead(Participant& participant);
// Disconnects a connected participant, tells the others and logs it; nothing for a free slot.
void LeaveParticipant(Participant& participant);
// A kick: the refusal code a client reads as "kicked" (253), then the Disconnect every client
// understands, then as LeaveParticipant.
void KickParticipant(Participant& participant);
