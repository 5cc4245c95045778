// The real server's map authority: bands, forced breaks and blasts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/server_harness.h"
#include "world/map.h"

namespace server_e2e {
namespace {

constexpr int kBedrockId = 9;
constexpr int kHighestBlockId = 25;

TEST(ServerWorld, ABandIs507BytesOfTheRequestedRows) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    FakeClient ann(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    ann.Send(BuildBandRequest(2));
    auto band = ann.ReceiveKind(KindMapBand);
    ASSERT_TRUE(band);
    ASSERT_EQ(band->size(), 507u);
    auto parsed = ParseMapBand(*band);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->firstColumn, 0);
    EXPECT_EQ(parsed->firstRow, 40);
    EXPECT_EQ(parsed->columns, 25);
    EXPECT_EQ(parsed->rows, 20);
    for (int row = 0; row < 20; ++row) {
        EXPECT_EQ(parsed->cells[row * 25], kBedrockId);
        EXPECT_EQ(parsed->cells[row * 25 + 24], kBedrockId);
        for (int column = 0; column < 25; ++column)
            EXPECT_LE(parsed->cells[row * 25 + column], kHighestBlockId);
    }
}

TEST(ServerWorld, BandsBeyondThirtyASecondAreDropped) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    FakeClient ann(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    for (int i = 0; i < 60; ++i) ann.Send(BuildBandRequest(i % 50));
    auto bands = ann.CollectKind(KindMapBand, 500);
    EXPECT_EQ(bands.size(), 30u);
}

TEST(ServerWorld, TwoBreaksOfOneCellMakeOneBroadcast) {
    ServerFixture fixture;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));
    // Row 3 holds earth, ore or an item, never air or liquid.
    ann.Send(BuildDigBreak(0, 5, 3));
    bob.Send(BuildDigBreak(1, 5, 3));
    auto annBreaks = ann.CollectKind(KindDigBreak, 500);
    auto bobBreaks = bob.CollectKind(KindDigBreak, 100);
    ASSERT_EQ(annBreaks.size(), 1u);
    ASSERT_EQ(bobBreaks.size(), 1u);
    EXPECT_EQ(annBreaks[0], bobBreaks[0]);
    auto broken = ParseDigBroken(annBreaks[0]);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->column, 5);
    EXPECT_EQ(broken->row, 3);
    EXPECT_GT(broken->blockId, 0);
    // The side wall never breaks, and a break claimed for another slot is dropped.
    ann.Send(BuildDigBreak(0, 0, 4));
    ann.Send(BuildDigBreak(1, 6, 3));
    EXPECT_TRUE(ann.CollectKind(KindDigBreak, 300).empty());
    // The band now shows the hole.
    ann.Send(BuildBandRequest(0));
    auto band = ParseMapBand(*ann.ReceiveKind(KindMapBand));
    EXPECT_EQ(band->cells[3 * 25 + 5], 0);
}

constexpr int kTopRows = 40;  // the first two bands

// The cells of the first two bands, row by row.
std::vector<std::uint8_t> TopCells(FakeClient& client) {
    std::vector<std::uint8_t> cells;
    for (int band : {0, 1}) {
        client.Send(BuildBandRequest(band));
        auto reply = client.ReceiveKind(KindMapBand);
        if (!reply) return {};
        auto parsed = ParseMapBand(*reply);
        if (!parsed) return {};
        cells.insert(cells.end(), parsed->cells.begin(), parsed->cells.end());
    }
    return cells;
}

// The disc a bomb reaches (squared distance at most 28): for each column from 5 left of the
// centre to 5 right of it, how many rows above and below the centre.
constexpr int kBlastHalfHeights[] = {1, 3, 4, 4, 5, 5, 5, 4, 4, 3, 1};
constexpr int kBlastReachColumns = 5;

TEST(ServerWorld, ABlastBreaksEveryCellOfItsDiscAndOneInTheSkyNone) {
    ServerFixture fixture({"--seed", "1"});
    ASSERT_TRUE(fixture.Started());
    FakeClient ann(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    ann.Send(BuildBombBlast({0, 12, -20, 3, 8, {}}));
    auto blast = ann.ReceiveKind(KindBombBlast);
    ASSERT_TRUE(blast);
    ASSERT_EQ(blast->size(), 10u);
    EXPECT_EQ((*blast)[9], 0);

    // A blast in the earth at a power no block withstands breaks every cell of its disc, liquid
    // or ore alike, and nothing else; it lists their blocks column by column, top to bottom.
    constexpr int kColumn = 12, kRow = 20;
    const std::vector<std::uint8_t> before = TopCells(ann);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(kTopRows * kMapWidth));
    ann.Send(BuildBombBlast({0, kColumn, kRow, 12, 400, {}}));
    auto deep = ParseBlastResult(*ann.ReceiveKind(KindBombBlast));
    ASSERT_TRUE(deep);
    auto InDisc = [&](int column, int row) {
        const int dc = column - kColumn;
        return std::abs(dc) <= kBlastReachColumns &&
               std::abs(row - kRow) <= kBlastHalfHeights[dc + kBlastReachColumns];
    };
    std::vector<std::uint8_t> brokenBlocks;
    for (int column = kColumn - kBlastReachColumns; column <= kColumn + kBlastReachColumns;
         ++column) {
        for (int row = 0; row < kTopRows; ++row) {
            const std::uint8_t block = before[row * kMapWidth + column];
            if (InDisc(column, row) && block != 0) brokenBlocks.push_back(block);
        }
    }
    ASSERT_GT(brokenBlocks.size(), 40u) << "the disc was mostly empty before";
    EXPECT_EQ(deep->broken, brokenBlocks);
    const std::vector<std::uint8_t> after = TopCells(ann);
    ASSERT_EQ(after.size(), before.size());
    for (int row = 0; row < kTopRows; ++row) {
        for (int column = 0; column < kMapWidth; ++column) {
            const std::size_t at = row * kMapWidth + column;
            EXPECT_EQ(after[at], InDisc(column, row) ? 0 : before[at])
                << "column " << column << ", row " << row;
        }
    }
}

TEST(ServerWorld, HitsAreForwardedToTheOthersOnly) {
    ServerFixture fixture;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));
    ann.Send(BuildDigHit(0, 7, 8));
    auto hit = bob.ReceiveKind(KindDigHit);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, BuildDigHit(0, 7, 8));
    EXPECT_TRUE(ann.CollectKind(KindDigHit, 200).empty());
}

}  // namespace
}  // namespace server_e2e
