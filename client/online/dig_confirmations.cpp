/*
 * Queues the local digs still waiting for the server's confirmation, and marks a dig's band
 * missing when it leaves the queue because of age or lack of room. Digs join at the back with the
 * current time, so expiry can stop at the first one still young enough.
 */
#include "client/online/dig_confirmations.h"

#include <algorithm>
#include <deque>

#include "client/world/map_draw.h"
#include "kit/core/clock.h"

namespace {
struct PendingDig {
    int column = 0;
    int row = 0;
    Millis sentAt = 0;
};
std::deque<PendingDig> pending;

void Refetch(const PendingDig& dig) {
    map.MarkBandMissing(dig.row);
}
}  // namespace

void NoteDigSent(int column, int row) {
    if (static_cast<int>(pending.size()) >= kMaxPendingDigs) {
        Refetch(pending.front());
        pending.pop_front();
    }
    pending.push_back({column, row, GetNowCount()});
}

void NoteDigConfirmed(int column, int row) {
    auto found = std::find_if(pending.begin(), pending.end(), [&](const PendingDig& dig) {
        return dig.column == column && dig.row == row;
    });
    // A confirmation that comes after its dig has expired finds nothing and changes nothing.
    if (found != pending.end()) pending.erase(found);
}

void ExpireUnconfirmedDigs() {
    const Millis now = GetNowCount();
    while (!pending.empty() && now - pending.front().sentAt >= kDigConfirmMs) {
        Refetch(pending.front());
        pending.pop_front();
    }
}

void ClearPendingDigs() {
    pending.clear();
}
