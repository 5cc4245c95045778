/*
 * Checks how a map is cut into bands of 20 rows for sending. BuildBand fills the caller's buffer
 * with a 7-byte header and then one byte per cell, and returns the length used. ParseMapBand reads
 * such bytes back, so the result can be compared with the map's own blocks.
 */
#include <gtest/gtest.h>

#include <array>

#include "net/messages.h"
#include "server/game/map_server.h"

namespace {

class Bands : public ::testing::Test {
  protected:
    void SetUp() override {
        map.InitBlockTable();
        map.NewMap();
    }
    CMapServer map;
    std::array<std::uint8_t, kMaxDatagramBytes> buffer{};
};

TEST_F(Bands, ABandIsTheMapsCellsRowByRow) {
    ASSERT_EQ(map.BuildBand(buffer, 40, map.width), 507);
    auto band = ParseMapBand(ByteSpan(buffer.data(), 507));
    ASSERT_TRUE(band);
    EXPECT_EQ(band->firstColumn, 0);
    EXPECT_EQ(band->firstRow, 40);
    EXPECT_EQ(band->columns, 25);
    EXPECT_EQ(band->rows, 20);
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 25; ++column)
            EXPECT_EQ(band->cells[row * 25 + column], map.GetBlock(column, 40 + row));
}

TEST_F(Bands, RowsAboveTheSurfaceAreAirAndRowsBeyondTheRingReadTheirSlot) {
    ASSERT_EQ(map.BuildBand(buffer, -20, map.width), 507);
    for (int i = 7; i < 507; ++i) EXPECT_EQ(buffer[i], 0);
    std::array<std::uint8_t, kMaxDatagramBytes> ring{};
    // Row 1000 shares its slot with row 0, so both bands must hold equal cells; only the headers
    // are left out of the comparison.
    map.BuildBand(buffer, 0, map.width);
    map.BuildBand(ring, 1000, map.width);  // band 50 before generation passed row 999
    EXPECT_TRUE(std::equal(buffer.begin() + 7, buffer.begin() + 507, ring.begin() + 7));
    map.BuildBand(ring, 255 * 20, map.width);  // the highest band a request can name
}

TEST_F(Bands, ColumnsBeyondTheMapReadTheSideWallAndASmallBufferGetsNothing) {
    ASSERT_EQ(map.BuildBand(buffer, 0, 30), 7 + 600);
    EXPECT_EQ(buffer[7 + 29], map.edgeBlock);
    // A full band needs 507 bytes, so 100 yield length 0.
    std::array<std::uint8_t, 100> small{};
    EXPECT_EQ(map.BuildBand(small, 0, map.width), 0);
}

}  // namespace
