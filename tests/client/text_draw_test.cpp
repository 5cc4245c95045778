#include "client/text_draw.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/resources.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "tests/kit/kit_test_support.h"

namespace fs = std::filesystem;

// Draws with the game's real font from the runtime folder.
class TextDrawing : public HeadlessKit {
  protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(TARNOX_RUNTIME_DIR);
        StartKit();
        ClearResourceRegistry();
        ASSERT_TRUE(LoadFonts()) << "the runtime folder needs res/font";
        DrawBox(0, 0, 800, 600, GetColor(0, 0, 0), true);
    }
    void TearDown() override {
        ClearResourceRegistry();
        fs::current_path(previous);
        HeadlessKit::TearDown();
    }
    // The bounding box of every pixel of the given colour.
    struct Box {
        int left = 800, top = 600, right = -1, bottom = -1;
    };
    static Box Find(uint32_t colour) {
        Box box;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (Pixel(x, y) != colour) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }
    fs::path previous;
};

TEST_F(TextDrawing, CentredTextSitsOnItsAnchorWithAThirdBrightOutline) {
    const std::string text = "はじめる";
    DrawTextAligned(400, 300, GetColor(255, 0, 0), 2, AlignCentre, 1.2, 1.2, text);
    Box body = Find(0xFF0000);
    Box outline = Find(0x550000);
    ASSERT_GE(body.right, 0) << "no text drawn";
    ASSERT_GE(outline.right, 0) << "no outline drawn";
    // Centred on x within a pixel or two of glyph bearing; the outline reaches one pixel further.
    double width =
        GetDrawStringWidthToHandle(text, static_cast<int>(text.size()), FontHandle(2)) * 1.2;
    EXPECT_NEAR((body.left + body.right) / 2.0, 400, 4);
    EXPECT_NEAR(body.right - body.left, width, width * 0.15);
    EXPECT_LE(outline.left, body.left);
    EXPECT_GE(outline.right, body.right);
    // Lifted by half of its scaled character height: centred on the anchor both ways.
    EXPECT_NEAR((body.top + body.bottom) / 2.0, 300, 6);
    EXPECT_LT(body.top, 300 - 20);
}

TEST_F(TextDrawing, RightAlignedTextEndsAtItsAnchor) {
    DrawTextAligned(700, 100, GetColor(255, 255, 255), 0, AlignRight, 1.0, 1.0, "Score 123");
    Box body = Find(0xFFFFFF);
    ASSERT_GE(body.right, 0);
    EXPECT_NEAR(body.right, 700, 3);
    EXPECT_LT(body.left, 650);
}
