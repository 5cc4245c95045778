#include "client/base/text_draw.h"

#include <gtest/gtest.h>

#include "client/base/resources.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"
#include "tests/client/game_fonts_fixture.h"

// Draws with the game's real font on a black screen.
class TextDrawing : public GameFontsTest {
  protected:
    void SetUp() override {
        GameFontsTest::SetUp();
        DrawBox(0, 0, 800, 600, GetColor(0, 0, 0), true);
    }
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
