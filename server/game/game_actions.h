#pragma once
#include <string>
// What the operator's commands and a passed vote do to the game: kick a player, restart, and
// announce. Below both the command language and the votes, so that neither calls the other.

// Kicks the player in slot (counted from 0), banning the address for the configured minutes.
void KickSlot(int slot);
// Ends the game in play so that a new one starts; nothing (false) outside play.
bool RestartGame();
// Sends text to everyone as the server's message, and logs it.
void Announce(const std::string& text);
