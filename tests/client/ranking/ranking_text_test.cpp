// How ranking rows read: places, times and the depth-or-time rule.
#include "client/ranking/ranking_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The last digit picks the ending, except that 11, 12 and 13 take "th" in every hundred. So 21 and
// 1021 read "st" while 111 and 1012 read "th", which a check of the last digit alone would get
// wrong.
TEST(RankingText, Places) {
    struct Case {
        int place;
        const char* text;
    } cases[] = {{1, "1st"},       {2, "2nd"},      {3, "3rd"},     {4, "4th"},     {10, "10th"},
                 {11, "11th"},     {12, "12th"},    {13, "13th"},   {21, "21st"},   {22, "22nd"},
                 {23, "23rd"},     {101, "101st"},  {111, "111th"}, {112, "112th"}, {113, "113th"},
                 {1012, "1012th"}, {1021, "1021st"}};
    for (const Case& c : cases) EXPECT_EQ(PlaceText(c.place), c.text);
}

// Sixty frames make a second and the remainder is dropped: 30212 frames are 503 whole seconds, so
// 8 minutes 23. Negative counts read as zero, and from 3600000 frames on the text stays at its
// largest value.
TEST(RankingText, TimesAreMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        int frames;
        const char* text;
    } cases[] = {
        {0, "0分0秒"},          {3598800, "999分40秒"}, {59, "0分0秒"},     {60, "0分1秒"},
        {3599, "0分59秒"},      {3660, "1分1秒"},       {30212, "8分23秒"}, {3599999, "999分59秒"},
        {3600000, "999分59秒"}, {INT_MAX, "999分59秒"}, {-5, "0分0秒"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunTimeText(c.frames), c.text) << c.frames;
}

// Depth counts from zero, so the text shows one more: 149 reads "150 m" and -1 reads "0 m". With
// 2000 rows, depth 1999 is the bottom, and from there the time replaces the depth.
TEST(RankingText, ARunThatReachedTheBottomShowsItsTime) {
    struct Case {
        int depth;
        const char* text;
    } cases[] = {
        {149, "150 m"},   {0, "1 m"},       {-1, "0 m"},
        {1998, "1999 m"}, {1999, "1分1秒"}, {INT_MAX, "1分1秒"},
    };
    for (const Case& c : cases) {
        RankRecord record;
        record.depth = c.depth;
        record.frames = 3660;
        EXPECT_EQ(RankResultText(record, 2000), c.text) << c.depth;
    }
}

}  // namespace
