/*
 * Checks the text helpers on fixed inputs: numbers to and from text, splitting, the version
 * string, Shift-JIS conversion and the replacement of unprintable characters. The tests share no
 * state, and the table-driven ones print the failing input.
 */
#include "common/text_utils.h"

#include <gtest/gtest.h>

#include "common/shift_jis.h"
#include "common/version.h"

// The width counts digits without the sign, so -5 at width 3 gives -005. At width 7, 123 is padded
// but -1 is not.
TEST(IntToText, PadsOnlyWidthsOneToSeven) {
    struct Case {
        int value, digits;
        const char* text;
    } cases[] = {
        {5, 3, "005"}, {-5, 3, "-005"}, {42, 9, "42"},
        {7, 1, "7"},   {0, 0, "0"},     {123, 7, "0000123"},
        {-1, 7, "-1"}, {12, 20, "12"},  {-123456, 6, "-123456"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntToText(c.value, c.digits), c.text) << c.value << "," << c.digits;
    }
}

// Numbers too large for an int stop at its limits instead of wrapping round.
TEST(TextToInt, ReadsLeadingNumberOrZero) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {" 7", 7},
        {"-30", -30},
        {"+4", 4},
        {"", 0},
        {"-", 0},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483648},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

TEST(Split, CutsAtEveryDelimiter) {
    auto pieces = Split("3<>0<>", "<>");
    // Fewer pieces would make the indexing below run out of bounds; a trailing empty piece is
    // allowed but not required.
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], "3");
    EXPECT_EQ(pieces[1], "0");
    EXPECT_EQ(Split("no delimiter", ","), std::vector<std::string>{"no delimiter"});
    EXPECT_EQ(Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
}

TEST(VersionString, JoinsTheNumbers) {
    EXPECT_EQ(VersionString(), "1.1.1.0");
}

TEST(ShiftJis, RoundTripsJapaneseAndMarksWhatDoesNotConvert) {
    std::string name = "はじめる";
    std::string sjis = Utf8ToShiftJis(name);
    // Four kana take two bytes each, so the limit of 7 below falls inside the last one and 6 bytes
    // remain.
    EXPECT_EQ(sjis.size(), 8u);
    EXPECT_EQ(ShiftJisToUtf8(sjis), name);
    // A lone lead byte and an emoji have no counterpart.
    EXPECT_EQ(ShiftJisToUtf8(std::string("A\x82", 2)), "A?");
    EXPECT_EQ(Utf8ToShiftJis("a\xF0\x9F\x98\x80"), "a?");
    // Cutting never splits a two-byte character.
    EXPECT_EQ(CutShiftJis(sjis, 7), sjis.substr(0, 6));
    EXPECT_EQ(ReplaceControlCharacters("a\nb\x7f"), "a?b?");
}

// What a replay or a file name from someone else says reaches a terminal and the screen only as
// printable characters: no escape sequence, no bell, no broken character.
TEST(PrintableText, LeavesOnlyPrintableCharacters) {
    // Some literals are split because a hex escape would otherwise swallow the digits 31 after it.
    // The cut-off sequence at the end gives one question mark per byte.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"1.1.1.0", "1.1.1.0"},
        {"", ""},
        {"バージョン 2", "バージョン 2"},
        {"\x1b[2J\x1b]0;owned\x07", "?[2J?]0;owned?"},
        {"a\r\nb\x7f", "a??b?"},
        {"csi \xc2\x9b"
         "31m, nbsp \xc2\xa0.",
         "csi ?31m, nbsp \xc2\xa0."},
        {"raw csi \x9b"
         "31m, cut \xe3\x81",
         "raw csi ?31m, cut ??"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.text;
}
