#pragma once
#include <string>

#include "server/game/participants.h"
// What the operator's commands and a passed vote do to the game: kick a player, restart, and
// announce. Below both the command language and the votes, so that neither calls the other. What
// the server says to players stays in its own Japanese wording whatever the operator's language:
// the players' programs show it as sent.

// Kicks the player in slot (counted from 0), banning the address for the configured minutes.
void KickSlot(int slot);
// Ends the game in play so that a new one starts; nothing (false) outside play.
bool RestartGame();
// The same, first telling everyone that the operator ended the run (a passed vote shows its own
// result).
bool RestartGameByOperator();
// Sends text to everyone as the server's message, and logs it.
void Announce(const std::string& text);
// Sends text to one participant as the server's message.
void Tell(const Participant& participant, const std::string& text);
