#include "client/online/dig_confirmations.h"

#include "client/world/map_draw.h"
#include "kit/core/clock.h"
#include "world/blast_shape.h"

namespace {
BreakLedger ledger;
}  // namespace

void NoteDigSent(int column, int row) {
    ledger.Sent(column, row, GetNowCount());
}

void NoteDigConfirmed(int column, int row) {
    ledger.Confirmed(column, row, GetNowCount());
}

void NoteBreakAnnounced(int column, int row) {
    ledger.Announced(column, row, GetNowCount());
}

void NoteBlastBroken(int column, int row) {
    for (const BlastCell& cell : BlastShape()) {
        const int x = column + cell.dc, y = row + cell.dr;
        if (y >= 0 && map.GetBlock(x, y) == Air) NoteBreakAnnounced(x, y);
    }
}

void ExpireUnconfirmedDigs() {
    for (int row : ledger.Expire(GetNowCount())) map.MarkBandMissing(row);
}

void KeepKnownBreaksOpen(int firstRow, int rows) {
    ledger.KeepOpen(map, firstRow, rows);
}

void ClearPendingDigs() {
    ledger.Clear();
}
