// A band built before a break this client knows of never closes the cell again, in whatever
// order the band, the break's confirmation and newer bands arrive; once an unconfirmed break has
// expired, or a new game or the ring moving on replaced the cells, the server's band wins.
#include "client/online/break_ledger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/map.h"

namespace {

constexpr int kColumn = 5, kRow = 3;

enum Event {
    Sent,        // the local player breaks the cell and tells the server
    Confirmed,   // the server confirms the local break
    Announced,   // the server announces the cell broken by someone else
    Expire,      // the frame's expiry (given-up breaks refetch their band)
    StaleBand,   // a band built before the break: the cell solid
    FreshBand,   // a band built after the break: the cell open
    NewGame,     // a new game: everything known is forgotten
    FarRingBand  // a band of the rows one ring further, sharing the storage: solid
};

struct Step {
    Event event;
    long long at;
};

struct LedgerCase {
    const char* what;
    std::vector<Step> steps;
    bool open;               // the cell is open at the end
    bool bandLoaded = true;  // the cell's band counts as loaded at the end
};

struct BreakLedgerTest : testing::Test {
    std::unique_ptr<CMap> map = std::make_unique<CMap>();
    BreakLedger ledger;

    void SetUp() override {
        map->InitBlockTable();
        map->ClearMap();
        WriteBand(0, false);
    }

    void WriteBand(int firstRow, bool cellOpen) {
        std::vector<BlockId> ids(static_cast<std::size_t>(kMapWidth) * BandRows, Earth);
        if (cellOpen) ids[static_cast<std::size_t>(kRow % BandRows) * kMapWidth + kColumn] = Air;
        map->WriteBand({0, firstRow, kMapWidth, BandRows, ids});
        ledger.KeepOpen(*map, firstRow, BandRows);
    }

    void Apply(const Step& step) {
        switch (step.event) {
            case Sent:
                map->SetBlock(kColumn, kRow, Air);
                ledger.Sent(kColumn, kRow, step.at);
                break;
            case Confirmed:
                ledger.Confirmed(kColumn, kRow, step.at);
                break;
            case Announced:
                map->SetBlock(kColumn, kRow, Air);
                ledger.Announced(kColumn, kRow, step.at);
                break;
            case Expire:
                for (int row : ledger.Expire(step.at)) map->MarkBandMissing(row);
                break;
            case StaleBand:
                WriteBand(0, false);
                break;
            case FreshBand:
                WriteBand(0, true);
                break;
            case NewGame:
                ledger.Clear();
                break;
            case FarRingBand:
                WriteBand(kRingRows, false);
                break;
        }
    }
};

TEST_F(BreakLedgerTest, ABandNeverUndoesABreakTheClientKnowsIsNewer) {
    const long long keep = kAnnouncedBreakKeepMs;
    const LedgerCase cases[] = {
        {"stale band after a pending break", {{Sent, 0}, {StaleBand, 30}}, true},
        {"stale band after a confirmed break", {{Sent, 0}, {Confirmed, 40}, {StaleBand, 60}}, true},
        {"confirmation, then an older band, then a newer one",
         {{Sent, 0}, {Confirmed, 20}, {StaleBand, 50}, {FreshBand, 70}},
         true},
        {"newer band, then an older one", {{Sent, 0}, {FreshBand, 40}, {StaleBand, 60}}, true},
        {"older band, then a newer one", {{Sent, 0}, {StaleBand, 40}, {FreshBand, 60}}, true},
        {"older band long after the confirmation, still kept",
         {{Sent, 0}, {Confirmed, 50}, {Expire, 50 + keep - 1}, {StaleBand, 50 + keep - 1}},
         true},
        {"another player's break, then an older band",
         {{Announced, 0}, {Expire, 500}, {StaleBand, 500}},
         true},
        {"a pending break survives the frames before its expiry",
         {{Sent, 0}, {Expire, kDigConfirmMs - 1}, {StaleBand, kDigConfirmMs - 1}},
         true},
        // Unconfirmed for a second: the band is fetched again and the server's cell wins.
        {"band after the break's expiry: the server wins",
         {{Sent, 0}, {Expire, kDigConfirmMs}, {StaleBand, kDigConfirmMs + 40}},
         false},
        {"expiry marks the band for fetching", {{Sent, 0}, {Expire, kDigConfirmMs}}, true, false},
        {"an old announcement is forgotten",
         {{Announced, 0}, {Expire, keep}, {StaleBand, keep}},
         false},
        {"a new game starts from the server's cells",
         {{Sent, 0}, {NewGame, 10}, {StaleBand, 20}},
         false},
    };
    for (const LedgerCase& c : cases) {
        SCOPED_TRACE(c.what);
        ledger.Clear();
        WriteBand(0, false);
        for (const Step& step : c.steps) Apply(step);
        EXPECT_EQ(map->GetBlock(kColumn, kRow) == Air, c.open);
        EXPECT_EQ(map->IsBandLoaded(kRow * CellSize), c.bandLoaded);
    }
}

TEST_F(BreakLedgerTest, TheRingMovingOnReplacesTheCellsWholesale) {
    Apply({Sent, 0});
    Apply({Confirmed, 20});
    Apply({FarRingBand, 40});
    // Rows kRow and kRow + kRingRows share storage: the far band's solid cell is kept.
    EXPECT_NE(map->GetBlock(kColumn, kRow + kRingRows), Air);
}

TEST_F(BreakLedgerTest, TooManyPendingBreaksGiveUpTheOldestAtTheNextExpiry) {
    for (int i = 0; i <= kMaxPendingDigs; ++i) ledger.Sent(i % kMapWidth, 40 + i / kMapWidth, 0);
    EXPECT_FALSE(ledger.Pending(0, 40));
    EXPECT_TRUE(ledger.Pending(1, 40));
    EXPECT_EQ(ledger.Expire(1), std::vector<int>{40});
}

}  // namespace
