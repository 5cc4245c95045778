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

// A text longer than its room ends in "…" within the room, cut between whole characters (of any
// width) and without a space before the mark; one that fits, or an empty one, stays whole.
TEST_F(TextDrawing, FittingATextCutsWholeCharactersAndEndsInAnEllipsis) {
    const struct {
        const char* text;
        int width;
        const char* fitted;  // nullptr: shortened, checked by its rules below
    } cases[] = {
        {"Tarnox", 400, "Tarnox"},
        {"", 10, ""},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 200, nullptr},
        {"ＷＷＷＷＷＷＷＷＷＷＷＷＷ", 100, nullptr},
        {"ほりほり鉱山サーバーへようこそ", 150, nullptr},
        {"Dig      deeper and deeper", 60, nullptr},
        {"WWWW", 1, "…"},
    };
    const std::string ellipsis = "…";
    for (const auto& c : cases) {
        const std::string fitted = FitTextToWidth(1, 0.6, c.text, c.width);
        if (c.fitted) {
            EXPECT_EQ(fitted, c.fitted) << c.text;
            continue;
        }
        EXPECT_LE(TextWidth(1, 0.6, fitted), c.width) << fitted;
        ASSERT_GT(fitted.size(), ellipsis.size()) << c.text;
        const std::string head = fitted.substr(0, fitted.size() - ellipsis.size());
        EXPECT_EQ(fitted.substr(head.size()), ellipsis) << fitted;
        EXPECT_EQ(std::string(c.text).rfind(head, 0), 0u) << fitted;  // a prefix of the text
        EXPECT_NE(head.back(), ' ') << fitted;
        // Whole characters: the next byte of the text starts a character.
        EXPECT_NE(static_cast<unsigned char>(c.text[head.size()]) & 0xC0, 0x80) << fitted;
        // As long as fits: one character more would not.
        const std::string text = c.text;
        size_t next = head.size() + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        if (text[head.size()] != ' ') {
            EXPECT_GT(TextWidth(1, 0.6, text.substr(0, next) + ellipsis), c.width) << fitted;
        }
    }
}
