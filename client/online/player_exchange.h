#pragma once
#include "net/wire_bytes.h"
// A player's state and profile as they travel between clients through the server: built from the
// local player, applied to the player of the slot a message names.

class CPlayer;

// The local player's PlayerState (29 bytes): position, motion, depth, health, frenzy, bombs, the
// held actions of its device and its facing.
Datagram BuildPlayerState(const CPlayer& player);
// Applies a received PlayerState to the player of its slot. False, with nothing changed, for a
// malformed datagram, a slot without a player, or the online local player's own slot.
bool ApplyPlayerState(ByteSpan datagram);

// The local player's PlayerProfile: tiers, experience and name.
Datagram BuildPlayerProfile(const CPlayer& player);
// As ApplyPlayerState, for a PlayerProfile; the armour's tier sets maximum health and defence.
bool ApplyPlayerProfile(ByteSpan datagram);

// The name of a player who has just joined (a Joined message), when the message carries one.
bool ApplyName(ByteSpan datagram);
