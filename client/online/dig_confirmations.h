#pragma once
// What this client knows about broken cells that the server's bands may not show yet (see
// break_ledger.h), on the session's clock. A local break or its confirmation can be lost on the
// way; after kDigConfirmMs without one, the cell's band is marked not loaded, so the band scan
// fetches the server's cells again and the cell reverts or stays open as it has there.
#include "client/online/break_ledger.h"

void NoteDigSent(int column, int row);
void NoteDigConfirmed(int column, int row);
// The server announced a cell broken (another player's break or a blast).
void NoteBreakAnnounced(int column, int row);
// The cells of a blast at (column, row) that are open now were broken by it (or before it).
void NoteBlastBroken(int column, int row);
// Once a frame while joined: the bands of breaks unconfirmed for kDigConfirmMs are refetched.
void ExpireUnconfirmedDigs();
// After a band was written: the cells known broken in its rows are open again.
void KeepKnownBreaksOpen(int firstRow, int rows);
// A new session or a new game starts with nothing known.
void ClearPendingDigs();
