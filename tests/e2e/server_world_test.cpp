// The real server's map authority: bands, forced breaks and blasts.
#include <gtest/gtest.h>

#include "tests/e2e/server_harness.h"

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

TEST(ServerWorld, ABlastInTheSkyComesBackAsTenBytes) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    FakeClient ann(fixture.port);
    ASSERT_EQ(ann.Join("Ann"), 0);
    ann.Send(BuildBombBlast({0, 12, -20, 3, 8, {}}));
    auto blast = ann.ReceiveKind(KindBombBlast);
    ASSERT_TRUE(blast);
    ASSERT_EQ(blast->size(), 10u);
    EXPECT_EQ((*blast)[9], 0);
    // A blast in the earth breaks cells and lists them.
    ann.Send(BuildBombBlast({0, 12, 20, 12, 400, {}}));
    auto deep = ParseBlastResult(*ann.ReceiveKind(KindBombBlast));
    ASSERT_TRUE(deep);
    EXPECT_GT(deep->broken.size(), 0u);
    EXPECT_LE(deep->broken.size(), 89u);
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
