#pragma once
// What an online session plugs into the players: which player is the local one and where its dig
// and bomb reports go. Offline (and before a session sets them) everything stays empty, so the
// gameplay runs and sends nothing without any network code.

class CPlayer;

struct PlayerOnlineLink {
    CPlayer* localPlayer = nullptr;
    void (*sendDigBreak)(int slot, int column, int row) = nullptr;
    void (*sendDigHit)(int slot, int column, int row) = nullptr;
    void (*sendBombBlast)(int slot, int column, int row, int pickTier, int power) = nullptr;
};

extern PlayerOnlineLink playerOnline;
