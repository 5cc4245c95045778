/*
 * Holds two queues of broken cells and reopens those cells in the map when an older band has
 * closed them. A break moves from pending_ to announced_ on confirmation, or leaves through
 * Expire, which reports its row. Both queues are appended in time order, so Expire looks only at
 * the fronts and needs times that never go back.
 */
#include "client/online/break_ledger.h"

#include <algorithm>

#include "world/map.h"

namespace {
template <typename Breaks>
auto Find(Breaks& breaks, int column, int row) {
    return std::find_if(breaks.begin(), breaks.end(), [&](const auto& known) {
        return known.column == column && known.row == row;
    });
}
}  // namespace

void BreakLedger::Sent(int column, int row, Millis now) {
    if (static_cast<int>(pending_.size()) >= kMaxPendingDigs) {
        // Sent returns nothing, so the row waits here for the next Expire to report it.
        givenUp_.push_back(pending_.front().row);
        pending_.pop_front();
    }
    pending_.push_back({column, row, now});
}

void BreakLedger::Confirmed(int column, int row, Millis now) {
    auto found = Find(pending_, column, row);
    if (found != pending_.end()) pending_.erase(found);
    // Noted as announced even when no pending entry matched, for instance after it had expired.
    Announced(column, row, now);
}

void BreakLedger::Announced(int column, int row, Millis now) {
    auto found = Find(announced_, column, row);
    // A cell announced again moves to the back with its new time, which keeps the queue sorted and
    // free of duplicates.
    if (found != announced_.end()) announced_.erase(found);
    if (static_cast<int>(announced_.size()) >= kMaxAnnouncedBreaks) announced_.pop_front();
    announced_.push_back({column, row, now});
}

std::vector<int> BreakLedger::Expire(Millis now) {
    std::vector<int> rows;
    // The swap empties givenUp_, so each row in it is reported once.
    rows.swap(givenUp_);
    while (!pending_.empty() && now - pending_.front().at >= kDigConfirmMs) {
        rows.push_back(pending_.front().row);
        pending_.pop_front();
    }
    while (!announced_.empty() && now - announced_.front().at >= kAnnouncedBreakKeepMs) {
        announced_.pop_front();
    }
    return rows;
}

void BreakLedger::KeepOpen(CMap& map, int firstRow, int rows) const {
    // Summed as long long, so that rows near the largest int cannot overflow.
    const long long end = static_cast<long long>(firstRow) + rows;
    for (const auto* breaks : {&pending_, &announced_}) {
        for (const Break& known : *breaks) {
            if (known.row < firstRow || known.row >= end) continue;
            if (map.GetBlock(known.column, known.row) == Air) continue;
            map.SetBlock(known.column, known.row, Air);
            map.SetDamage(known.column, known.row, 0);
        }
    }
}

void BreakLedger::Clear() {
    pending_.clear();
    announced_.clear();
    givenUp_.clear();
}

bool BreakLedger::Pending(int column, int row) const {
    return Find(pending_, column, row) != pending_.end();
}
