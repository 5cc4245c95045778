// The generated pictures match the names and layouts the game's drawing code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/asset_names.h"
#include "tests/tools/asset_files.h"

namespace {
// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed read
// the caller still gets a picture, possibly with zero size, so tests that index pixels check the
// size first or rely on a valid file.
PngPicture Load(const char* folder, const char* stem) {
    PngPicture picture;
    std::string error;
    EXPECT_TRUE(ReadPng(AssetPath(folder, stem, ".png"), &picture, &error)) << error;
    return picture;
}

// Counts pixels with any alpha above zero, so half-transparent ones are included. The rectangle
// must lie inside the picture, since At does no bounds check.
int OpaqueCount(const PngPicture& p, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) count += p.At(x, y)[3] > 0;
    return count;
}

void ExpectSize(const ImageAsset& asset, const char* folder) {
    PngPicture p = Load(folder, asset.stem);
    EXPECT_EQ(p.width, asset.width) << asset.stem;
    EXPECT_EQ(p.height, asset.height) << asset.stem;
}
}  // namespace

TEST(ImageAssets, EveryChipIsAFullyOpaqueSheetOfTwentyPieces) {
    for (const char* stem : kChipStems) {
        PngPicture p = Load(kChipFolder, stem);
        // The sizes are asserted, not just expected, because the count below reads a fixed cell at
        // row 128 and must not run past a smaller sheet.
        ASSERT_EQ(p.width, kChipSheetWidth) << stem;
        ASSERT_EQ(p.height, kChipSheetHeight) << stem;
        ASSERT_EQ((p.width / kChipPieceSize) * (p.height / kChipPieceSize), kChipPieceCount);
        // The drawn tile (the bottom square) covers its whole cell; liquids get their
        // translucency from the renderer, not from holes in the picture.
        EXPECT_EQ(OpaqueCount(p, 0, 128, 32, 32), 32 * 32) << stem;
    }
}

TEST(ImageAssets, InterfaceAndBackgroundPicturesHaveTheirListedSizes) {
    for (const ImageAsset& asset : kGuiImages) ExpectSize(asset, kGuiFolder);
    for (const ImageAsset& asset : kBackgroundImages) ExpectSize(asset, kBackgroundFolder);
}

TEST(ImageAssets, AnimationSheetsSplitIntoNonEmptyFrames) {
    for (const AnimationSheet& anim : kAnimations) {
        PngPicture p = Load(kGuiFolder, anim.image.stem);
        // A remainder would make the integer frame size too small, and each later frame would be
        // cut further from its true place.
        ASSERT_EQ(p.width % anim.columns, 0) << anim.image.stem;
        ASSERT_EQ(p.height % anim.rows, 0) << anim.image.stem;
        int fw = p.width / anim.columns, fh = p.height / anim.rows;
        // Frames run left to right, then down: with 4 columns, frame 5 is column 1 of row 1, so
        // its corner is at (fw, fh).
        for (int f = 0; f < anim.columns * anim.rows; ++f)
            EXPECT_GT(OpaqueCount(p, (f % anim.columns) * fw, (f / anim.columns) * fh, fw, fh), 0)
                << anim.image.stem << " frame " << f;
    }
}

TEST(ImageAssets, NamedCutsLieInsideTheirSourcesAndShowSomething) {
    for (const SubImage& cut : kNamedSubImages) {
        PngPicture p = Load(kGuiFolder, cut.source);
        // Cuts are squares, so one size serves both directions. Asserting the bounds first keeps
        // the pixel count inside the source picture.
        ASSERT_LE(cut.x + cut.size, p.width) << cut.name;
        ASSERT_LE(cut.y + cut.size, p.height) << cut.name;
        EXPECT_GT(OpaqueCount(p, cut.x, cut.y, cut.size, cut.size), 0) << cut.name;
    }
}

TEST(ImageAssets, CrackAndShineSheetsHaveTenStages) {
    PngPicture cracks = Load(kGuiFolder, kGuiCracks.stem);
    // Starting from 0 means stage 0 must already show at least one pixel; after that each stage
    // needs strictly more than the one before.
    int previous = 0;
    for (int stage = 0; stage < 10; ++stage) {
        int drawn = OpaqueCount(cracks, stage * 32, 0, 32, 32);
        EXPECT_GT(drawn, previous) << "crack stage " << stage << " must grow";
        previous = drawn;
    }
    PngPicture shine = Load(kGuiFolder, kGuiShine.stem);
    // Runs over frames 1 to 8, so the first and last of the ten may be blank.
    for (int frame = 1; frame < 9; ++frame)
        EXPECT_GT(OpaqueCount(shine, frame * 32, 0, 32, 32), 0) << "shine frame " << frame;
}

// Multiplying by a player colour keeps its hue only if the picture is close to grey, and shows it
// well only if the picture is light. Hence the two limits: channels at most 48 apart, and more
// than half of the visible pixels with a brightest channel of 150 or more.
TEST(ImageAssets, MinerAndPickaxeAreLightGreysSoThePlayerColourTintsThem) {
    for (const ImageAsset* asset : {&kGuiMiner, &kGuiPickaxe}) {
        PngPicture p = Load(kGuiFolder, asset->stem);
        long bright = 0, opaque = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* c = p.At(x, y);
                // Fully transparent pixels are skipped, as their stored colour is not seen.
                if (!c[3]) continue;
                ++opaque;
                int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
                EXPECT_LE(hi - lo, 48) << asset->stem << " colour at " << x << "," << y;
                bright += hi >= 150;
            }
        // Mostly light, so that the multiplied colour shows.
        EXPECT_GT(bright * 2, opaque) << asset->stem;
    }
}

TEST(ImageAssets, SpritesAreAnchoredAtTheirRotationCentres) {
    PngPicture pick = Load(kGuiFolder, kGuiPickaxe.stem);
    EXPECT_GT(pick.At(kPickaxePivotX, kPickaxePivotY)[3], 0) << "handle end at the pivot";
    // The count starts four rows below the pivot and runs to the bottom edge, leaving the three
    // rows just under the pivot free for the rounding of the handle.
    EXPECT_EQ(
        OpaqueCount(pick, 0, kPickaxePivotY + 4, pick.width, pick.height - kPickaxePivotY - 4), 0)
        << "nothing hangs below the handle end";
    PngPicture miner = Load(kGuiFolder, kGuiMiner.stem);
    // Poses lie four to a row in 32-pixel cells: pose 5 is column 1 of row 1, so its pivot is
    // offset by (32, 32). Pose 8 is the first cell of the third row.
    for (int pose = 0; pose < 9; ++pose)  // standing poses: the body covers the pivot
        EXPECT_GT(miner.At((pose % 4) * 32 + kMinerPivotX, (pose / 4) * 32 + kMinerPivotY)[3], 0)
            << "pose " << pose;
}
