#include <cmath>
#include <fstream>
#include <numeric>

#include "kit/draw/font.h"
#include "kit/draw/graphics.h"
#include "kit/system/screenshot.h"
#include "tests/kit/kit_test_support.h"

namespace {

class Drawing : public HeadlessKit {
  protected:
    void SetUp() override { StartKit(); }

    // A 4 x 2 image: the left half red, the right half blue.
    static int RedBlueImage() {
        int image = MakeScreen(4, 2, true);
        SetDrawScreen(image);
        DrawBox(0, 0, 2, 2, GetColor(255, 0, 0), true);
        DrawBox(2, 0, 4, 2, GetColor(0, 0, 255), true);
        SetDrawScreen(DX_SCREEN_BACK);
        return image;
    }

    static uint64_t Checksum() {
        const PixelBuffer& back = KitBackBuffer();
        uint64_t sum = 0;
        for (uint32_t p : back.pixels) sum = sum * 31 + p;
        return sum;
    }
};

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0;

uint32_t Rgb(int r, int g, int b) {
    return (r << 16) | (g << 8) | b;
}

void ExpectNear(uint32_t actual, uint32_t expected) {
    for (int shift : {16, 8, 0}) {
        int a = (actual >> shift) & 255, e = (expected >> shift) & 255;
        EXPECT_NEAR(a, e, 1) << std::hex << "actual " << actual << " expected " << expected;
    }
}

TEST_F(Drawing, BlendModesAndBrightnessGiveTheExpectedPixels) {
    struct Case {
        const char* what;
        uint32_t background;
        int mode, value;
        int brightR, brightG, brightB;
        uint32_t colour;
        uint32_t expected;
    };
    const Case cases[] = {
        {"no blend replaces", Rgb(100, 100, 100), DX_BLENDMODE_NOBLEND, 0, 255, 255, 255,
         Rgb(10, 20, 30), Rgb(10, 20, 30)},
        {"alpha 128 mixes", Rgb(100, 100, 100), DX_BLENDMODE_ALPHA, 128, 255, 255, 255,
         Rgb(255, 0, 0), Rgb(178, 50, 50)},
        {"alpha 0 leaves", Rgb(100, 100, 100), DX_BLENDMODE_ALPHA, 0, 255, 255, 255, Rgb(255, 0, 0),
         Rgb(100, 100, 100)},
        {"additive adds and saturates", Rgb(100, 100, 100), DX_BLENDMODE_ADD, 255, 255, 255, 255,
         Rgb(100, 0, 200), Rgb(200, 100, 255)},
        {"additive at half strength", Rgb(100, 100, 100), DX_BLENDMODE_ADD, 128, 255, 255, 255,
         Rgb(100, 0, 200), Rgb(150, 100, 200)},
        {"multiply", Rgb(200, 100, 50), DX_BLENDMODE_MUL, 255, 255, 255, 255, Rgb(128, 255, 0),
         Rgb(100, 100, 0)},
        {"brightness tints", Rgb(0, 0, 0), DX_BLENDMODE_NOBLEND, 0, 128, 255, 0, Rgb(255, 255, 255),
         Rgb(128, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        SetDrawBright(255, 255, 255);
        DrawBox(0, 0, 10, 10, c.background, true);
        SetDrawBlendMode(c.mode, c.value);
        SetDrawBright(c.brightR, c.brightG, c.brightB);
        DrawBox(2, 2, 6, 6, c.colour, true);
        ExpectNear(Pixel(3, 3), c.expected);
        ExpectNear(Pixel(7, 7), c.background);  // outside the box
    }
}

TEST_F(Drawing, ImagesLandWhereTheDrawFormsPutThem) {
    int image = RedBlueImage();
    DrawGraph(10, 10, image, true);
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(13, 11), kBlue);
    EXPECT_EQ(Pixel(14, 10), kBlack);

    // Centred on (50, 50): covers x 48..51, y 49..50; turn mirrors it.
    DrawRotaGraph(50, 50, 1.0, 0.0, image, true, true);
    EXPECT_EQ(Pixel(48, 49), kBlue);
    EXPECT_EQ(Pixel(51, 50), kRed);
    // A half turn puts the right half on the left.
    DrawRotaGraph(70, 50, 1.0, M_PI, image, true);
    EXPECT_EQ(Pixel(68, 49), kBlue);
    EXPECT_EQ(Pixel(71, 50), kRed);
    // A quarter turn clockwise stands it up with the red half on top.
    DrawRotaGraphF(90, 50, 1.0, M_PI / 2, image, true);
    EXPECT_EQ(Pixel(89, 48), kRed);
    EXPECT_EQ(Pixel(89, 51), kBlue);

    // A derived image shows only its part of the source.
    int right = DerivationGraph(2, 0, 2, 2, image);
    ASSERT_GT(right, 0);
    DrawGraph(20, 20, right, true);
    EXPECT_EQ(Pixel(20, 20), kBlue);
    EXPECT_EQ(Pixel(22, 20), kBlack);
    int w = 0, h = 0;
    EXPECT_EQ(GetGraphSize(right, &w, &h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(DerivationGraph(3, 0, 2, 2, image), -1);  // outside the source
    EXPECT_EQ(DerivationGraph(0, 0, 1, 1, 0), -1);

    // Stretched to twice the size.
    DrawExtendGraph(0, 100, 8, 104, image, true);
    EXPECT_EQ(Pixel(3, 103), kRed);
    EXPECT_EQ(Pixel(4, 100), kBlue);
    EXPECT_EQ(Pixel(8, 100), kBlack);

    // A rectangle of the image, mirrored within itself.
    DrawRectGraphF(30, 30, 1, 0, 2, 2, image, true, true);
    EXPECT_EQ(Pixel(30, 30), kBlue);
    EXPECT_EQ(Pixel(31, 30), kRed);
    EXPECT_EQ(Pixel(32, 30), kBlack);

    // Turned about a chosen point of the image: (0, 0) lands on (120, 60).
    DrawRotaGraph2F(120, 60, 0, 0, 2.0, 0.0, image, true);
    EXPECT_EQ(Pixel(120, 60), kRed);
    EXPECT_EQ(Pixel(127, 63), kBlue);
    EXPECT_EQ(Pixel(119, 60), kBlack);
    DrawRectRotaGraphF(140, 60, 2, 0, 2, 2, 1.0, 0.0, image, true);
    EXPECT_EQ(Pixel(139, 59), kBlue);
    EXPECT_EQ(Pixel(141, 60), kBlack);
}

TEST_F(Drawing, TransparentPixelsAndOpaqueDraws) {
    int image = MakeScreen(2, 1, true);  // cleared: fully transparent
    SetDrawScreen(image);
    DrawPixel(0, 0, GetColor(0, 255, 0));
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(0, 0, 10, 10, GetColor(50, 50, 50), true);
    DrawGraph(0, 0, image, true);
    EXPECT_EQ(Pixel(0, 0), Rgb(0, 255, 0));
    EXPECT_EQ(Pixel(1, 0), Rgb(50, 50, 50));  // transparent: the background shows
    DrawGraph(0, 1, image, false);
    EXPECT_EQ(Pixel(1, 1), kBlack);  // drawn opaque
}

TEST_F(Drawing, FilteringNearestAndBilinear) {
    int image = MakeScreen(2, 1, false);
    SetDrawScreen(image);
    DrawPixel(1, 0, GetColor(255, 255, 255));
    SetDrawScreen(DX_SCREEN_BACK);
    DrawExtendGraph(0, 0, 200, 1, image, false);
    EXPECT_EQ(Pixel(99, 0), kBlack);
    EXPECT_EQ(Pixel(100, 0), 0xFFFFFFu);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawExtendGraph(0, 1, 200, 2, image, false);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    int middle = Pixel(100, 1) & 255;
    EXPECT_GT(middle, 100);
    EXPECT_LT(middle, 155);
    EXPECT_EQ(Pixel(10, 1), kBlack);  // the edges keep their texel
    EXPECT_EQ(Pixel(190, 1), 0xFFFFFFu);
}

// A light map stretched over the screen multiplies it: white keeps, grey halves, and bilinear
// filtering grades between them.
TEST_F(Drawing, StretchedLightMapMultipliesTheScreen) {
    int light = MakeScreen(2, 2, false);
    SetDrawScreen(light);
    DrawBox(0, 0, 1, 2, GetColor(255, 255, 255), true);
    DrawBox(1, 0, 2, 2, GetColor(128, 128, 128), true);
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(0, 0, 800, 600, GetColor(200, 100, 50), true);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    SetDrawBlendMode(DX_BLENDMODE_MUL, 255);
    DrawExtendGraph(0, 0, 800, 600, light, true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    ExpectNear(Pixel(10, 300), Rgb(200, 100, 50));
    ExpectNear(Pixel(790, 300), Rgb(100, 50, 25));
    int middle = Pixel(400, 300) >> 16;
    EXPECT_GT(middle, 110);
    EXPECT_LT(middle, 190);
}

TEST_F(Drawing, MissingHandlesDrawNothing) {
    DrawBox(0, 0, 800, 600, GetColor(30, 60, 90), true);
    uint64_t before = Checksum();
    for (int handle : {0, -1, 12345}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(DrawGraph(0, 0, handle, true), -1);
        EXPECT_EQ(DrawGraphF(0, 0, handle, true), -1);
        EXPECT_EQ(DrawExtendGraph(0, 0, 10, 10, handle, true), -1);
        EXPECT_EQ(DrawExtendGraphF(0, 0, 10, 10, handle, true), -1);
        EXPECT_EQ(DrawRectGraphF(0, 0, 0, 0, 4, 4, handle, true, false), -1);
        EXPECT_EQ(DrawRotaGraph(5, 5, 1, 0, handle, true), -1);
        EXPECT_EQ(DrawRotaGraphF(5, 5, 1, 0, handle, true), -1);
        EXPECT_EQ(DrawRotaGraph2F(5, 5, 0, 0, 1, 0, handle, true), -1);
        EXPECT_EQ(DrawRectRotaGraphF(5, 5, 0, 0, 4, 4, 1, 0, handle, true), -1);
        EXPECT_EQ(GetGraphSize(handle, nullptr, nullptr), -1);
        EXPECT_EQ(DeleteGraph(handle), -1);
        EXPECT_EQ(DrawStringToHandle(0, 0, "x", 0xFFFFFF, handle), -1);
    }
    EXPECT_EQ(SetDrawScreen(0), -1);
    EXPECT_EQ(ClearDrawScreen(), 0);  // still the back buffer
    EXPECT_EQ(Pixel(0, 0), kBlack);
    DrawBox(0, 0, 800, 600, GetColor(30, 60, 90), true);
    EXPECT_EQ(Checksum(), before);
    EXPECT_EQ(LoadGraph(PathOf("missing.png")), -1);
    int handles[20] = {};
    EXPECT_EQ(LoadDivGraph(PathOf("missing.png"), 20, 2, 10, 16, 16, handles), -1);
}

TEST_F(Drawing, ScreenshotIsTheLastPresentedPictureAsRgbPng) {
    DrawBox(0, 0, 400, 600, GetColor(200, 10, 20), true);
    ScreenFlip();
    ClearDrawScreen();  // what comes after the flip is not in the picture
    std::string path = PathOf("shot.png");
    ASSERT_TRUE(SaveScreenshot(path));

    std::ifstream file(path, std::ios::binary);
    std::string header(26, '\0');
    file.read(header.data(), 26);
    EXPECT_EQ(header.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<int>(header[25]), 2);  // colour type: RGB

    int picture = LoadGraph(path);
    ASSERT_GT(picture, 0);
    int w = 0, h = 0;
    GetGraphSize(picture, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    DrawGraph(0, 0, picture, true);
    EXPECT_EQ(Pixel(399, 300), Rgb(200, 10, 20));
    EXPECT_EQ(Pixel(400, 300), kBlack);

    // The same file cut into pieces: piece 3 of a 2-across layout is column 1, row 1.
    int pieces[4] = {};
    ASSERT_EQ(LoadDivGraph(path, 4, 2, 2, 400, 300, pieces), 0);
    DrawGraph(0, 0, pieces[3], true);
    EXPECT_EQ(Pixel(0, 0), kBlack);
    DrawGraph(0, 0, pieces[2], true);
    EXPECT_EQ(Pixel(0, 0), Rgb(200, 10, 20));
}

// Counts the back buffer's pixels in a region that are not black, and the widest lit column.
struct Ink {
    int pixels = 0;
    int right = -1;
};
Ink InkIn(int x0, int y0, int x1, int y1, uint32_t mask = 0xFFFFFF) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if ((KitBackBuffer().Row(y)[x] & mask) != 0) {
                ++ink.pixels;
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

TEST_F(Drawing, TextIsDrawnMeasuredAndScaled) {
    int font = CreateFontToHandle("no such face", 20, 6, DX_FONTTYPE_ANTIALIASING);
    ASSERT_GT(font, 0);
    int width = GetDrawStringWidthToHandle("Hello", 5, font);
    EXPECT_GT(width, 20);
    EXPECT_LT(width, 100);
    EXPECT_EQ(GetDrawStringWidthToHandle("Hello", 2, font),
              GetDrawStringWidthToHandle("He", 2, font));
    // Written vertically, a half-width character takes half a cell of the font's size and a
    // full-width one the whole cell.
    EXPECT_EQ(GetDrawStringWidthToHandle("A", 1, font, true), 10);
    EXPECT_EQ(GetDrawStringWidthToHandle("AA", 2, font, true), 20);
    EXPECT_EQ(GetDrawStringWidthToHandle("あA", 4, font, true), 30);
    EXPECT_EQ(GetDrawStringWidthToHandle("", 0, font), 0);

    DrawStringToHandle(10, 10, "Hello", GetColor(255, 0, 0), font);
    Ink red = InkIn(0, 0, 200, 60, 0xFF0000);
    EXPECT_GT(red.pixels, 50);
    EXPECT_EQ(InkIn(0, 0, 200, 60, 0x00FFFF).pixels, 0);  // only red
    EXPECT_LE(red.right, 10 + width);

    DrawExtendStringToHandle(10, 100, 2.0, 2.0, "Hello", GetColor(255, 255, 255), font);
    Ink big = InkIn(0, 90, 400, 200);
    EXPECT_GT(big.right, 10 + width * 3 / 2);
    EXPECT_GT(big.pixels, red.pixels * 3);

    // Japanese text is drawn too (from a system face when the chosen one lacks it).
    EXPECT_GT(GetDrawStringWidthToHandle("はじめる", 12, font), 40);
    DrawStringToHandle(10, 300, "はじめる", GetColor(255, 255, 255), font);
    EXPECT_GT(InkIn(0, 290, 200, 340).pixels, 50);

    // The default font.
    SetFontSize(16);
    EXPECT_GT(GetDrawStringWidth("FPS : 60.00", 11), 30);
    DrawString(10, 400, "FPS", GetColor(255, 255, 255));
    EXPECT_GT(InkIn(0, 395, 100, 430).pixels, 20);
    EXPECT_EQ(DeleteFontToHandle(font), 0);
    EXPECT_EQ(GetDrawStringWidthToHandle("Hello", 5, font), -1);
}

// The lowest lit row of the back buffer in a region, or -1.
int LowestInkRow(int x0, int y0, int x1, int y1) {
    for (int y = y1 - 1; y >= y0; --y) {
        if (InkIn(x0, y, x1, y + 1).pixels > 0) return y;
    }
    return -1;
}

// The game's face at every size its screens use: a "g" hangs below the baseline (the bottom of
// an "o") by about a fifth of the size, as FreeType draws it, though the face's stated descent
// is shorter.
TEST_F(Drawing, DescendersAreDrawnWholeAtEverySize) {
    const char* file = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no VL PGothic on this machine";
    ASSERT_GT(AddFontResourceExA(file), 0);
    for (int size : {13, 16, 20, 32, 48}) {
        const int font = CreateFontToHandle("VL PGothic", size, 6, DX_FONTTYPE_ANTIALIASING);
        ASSERT_GT(font, 0);
        ClearDrawScreen();
        DrawStringToHandle(10, 10, "o", GetColor(255, 255, 255), font);
        DrawStringToHandle(110, 10, "g", GetColor(255, 255, 255), font);
        const int baseline = LowestInkRow(0, 0, 100, 100);
        const int hook = LowestInkRow(100, 0, 200, 100);
        EXPECT_GE(hook - baseline, size / 5) << "size " << size;
        DeleteFontToHandle(font);
    }
}

TEST_F(Drawing, RegisteredFontIsFoundByItsFaceName) {
    const char* file = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no VL PGothic on this machine";
    EXPECT_GT(AddFontResourceExA(file), 0);
    EXPECT_EQ(AddFontResourceExA(PathOf("missing.ttf")), 0);
    EXPECT_GT(CreateFontToHandle("VL PGothic", 16, 6, DX_FONTTYPE_ANTIALIASING), 0);
}

}  // namespace
