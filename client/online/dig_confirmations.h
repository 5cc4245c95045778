#pragma once
// The local player's breaks the server has not confirmed yet. A break or its confirmation can be
// lost on the way; after about a second without one, the cell's band is marked not loaded, so the
// band scan fetches the server's cells again and the cell reverts or stays open as it has there.

constexpr int kDigConfirmMs = 1000;
// More than a player breaks in a second; beyond it the oldest is given up at once.
constexpr int kMaxPendingDigs = 64;

void NoteDigSent(int column, int row);
void NoteDigConfirmed(int column, int row);
// Once a frame while joined: the bands of breaks unconfirmed for kDigConfirmMs are refetched.
void ExpireUnconfirmedDigs();
// A new session starts with none pending.
void ClearPendingDigs();
