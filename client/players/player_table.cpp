/*
 * Defines the shared player list and online link, and looks players up with a bounds check.
 */
#include "client/players/player_table.h"

#include "client/players/player_online.h"

std::vector<CPlayer*> players;
PlayerOnlineLink playerOnline;

CPlayer* PlayerAt(int index) {
    if (index < 0 || index >= static_cast<int>(players.size())) return nullptr;
    return players[index];
}
