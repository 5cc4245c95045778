#pragma once
#include <vector>

class CPlayer;

// Player index -> player object; every player enters itself on construction and leaves on
// destruction. Entries may be null.
extern std::vector<CPlayer*> players;

// The player of an index, or null when there is none.
CPlayer* PlayerAt(int index);
