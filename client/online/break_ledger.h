#pragma once
// The cells this client knows broken that a band from the server may not show yet. A band is
// built when the server is asked for it and may be on its way while a break happens, or arrive
// after a newer datagram (UDP keeps no order). Within one game a cell only ever goes from solid
// to broken, so a band that shows such a cell solid is older than what the client knows: after
// it is written, the cell is opened again.
//
// Two kinds are kept: the local player's breaks the server has not confirmed (until their
// confirmation, or until kDigConfirmMs let the server's cells win), and breaks the server has
// announced or confirmed (for kAnnouncedBreakKeepMs, longer than any band spends on its way).
// Times are milliseconds of one clock, given by the caller.
#include <deque>
#include <vector>

#include "kit/core/clock.h"

class CMap;

constexpr int kDigConfirmMs = 1000;
constexpr int kAnnouncedBreakKeepMs = 3000;
// More than a player breaks in a second; beyond it the oldest is given up at once.
constexpr int kMaxPendingDigs = 64;
// Eight players' breaks and blasts over the keeping time; beyond it the oldest is forgotten.
constexpr int kMaxAnnouncedBreaks = 1024;

class BreakLedger {
  public:
    // The local player broke the cell and told the server.
    void Sent(int column, int row, Millis now);
    // The server took the local player's break of the cell.
    void Confirmed(int column, int row, Millis now);
    // The server announced the cell broken (another player's break, a blast).
    void Announced(int column, int row, Millis now);
    // Gives up the local breaks unconfirmed for kDigConfirmMs and forgets old announcements;
    // returns the rows of the breaks given up (their bands are to be fetched again).
    std::vector<int> Expire(Millis now);
    // A band has written rows [firstRow, firstRow + rows): every cell in them that the ledger
    // knows broken is open again.
    void KeepOpen(CMap& map, int firstRow, int rows) const;
    void Clear();

    bool Pending(int column, int row) const;

  private:
    struct Break {
        int column = 0;
        int row = 0;
        Millis at = 0;
    };
    std::deque<Break> pending_;
    std::deque<Break> announced_;
    // Rows of pending breaks given up because too many were waiting, until the next Expire.
    std::vector<int> givenUp_;
};
