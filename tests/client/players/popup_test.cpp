/*
 * Checks how the numbers that pop up over players merge, age, rise and look. Pop creates a
 * CPopDamage and queues it as an effect, UpdateObjects moves time on by a frame, and the tests
 * read the pop-up's fields and the global popupRegistry. The effect lists own the pop-ups, so a
 * test's pointer is good just until the update passes destroy the object.
 */
#include "client/players/actions/popup.h"

#include <gtest/gtest.h>

#include "client/players/player.h"
#include "client/world/object_lists.h"

namespace {

struct PopupTest : testing::Test {
    CPlayer first{0};
    CPlayer second{1};

    void SetUp() override {
        first.x = 100;
        first.y = 200;
        second.x = 300;
        second.y = 400;
    }
    void TearDown() override {
        // A pop-up may be in either list, and each was given a pointer to its owner, so both lists
        // are emptied while the two players still exist.
        for (auto* list : {&effects, &pendingEffects}) {
            for (CObject* object : *list) delete object;
            list->clear();
        }
    }
    // Spawns a pop-up as the game does and runs one frame's update pass.
    static CPopDamage* Pop(double value, CPlayer& owner, int kind) {
        auto* popup = new CPopDamage(value, &owner, kind);
        AddEffect(popup);
        return popup;
    }
    static int Registered() { return static_cast<int>(popupRegistry.size()); }
};

TEST_F(PopupTest, QuickHitsOnOnePlayerMergeIntoOneGrowingNumber) {
    CPopDamage* shown = Pop(5, first, PopupHealth);
    for (int frame = 0; frame < 5; ++frame) UpdateObjects();
    EXPECT_LT(shown->y, 200);  // it jumped
    first.x = 150;
    // Merging happens within Pop itself: no update pass runs between this call and the checks.
    CPopDamage* merged = Pop(5, first, PopupHealth);
    EXPECT_EQ(merged->removal, 1);  // ends at once, never drawn
    EXPECT_DOUBLE_EQ(shown->value, 10);
    // The age starts again at 0, so a merge also renews the time in which further hits can join.
    EXPECT_EQ(shown->age, 0);
    EXPECT_DOUBLE_EQ(shown->x, 150);  // jumps again from the player's current position
    EXPECT_DOUBLE_EQ(shown->vy, 0);
    Pop(5, first, PopupHealth);
    EXPECT_DOUBLE_EQ(shown->value, 15);
    EXPECT_EQ(LookOfPopup(PopupHealth, shown->value).text, "15");
    EXPECT_EQ(Registered(), 1);
}

TEST_F(PopupTest, DifferentPlayersOrKindsDoNotMerge) {
    Pop(5, first, PopupHealth);
    Pop(5, second, PopupHealth);
    Pop(3, first, PopupExperience);
    EXPECT_EQ(Registered(), 3);
}

TEST_F(PopupTest, OldPopupsTakeNoMoreAndLeaveTheRegistryWhenDestroyed) {
    CPopDamage* old = Pop(5, first, PopupHealth);
    // Five frames after the first hit a second one still merged; after seventeen it stands alone.
    for (int frame = 0; frame < 17; ++frame) UpdateObjects();
    CPopDamage* fresh = Pop(5, first, PopupHealth);
    EXPECT_DOUBLE_EQ(old->value, 5);
    EXPECT_EQ(fresh->removal, 0);
    EXPECT_EQ(Registered(), 2);
    // Sixty frames after its last merge or creation a pop-up ends, and is gone three passes on.
    for (int frame = 17; frame < 62 + 3; ++frame) UpdateObjects();
    // After 65 passes in all the old pop-up is destroyed, while the fresh one has seen 48 and
    // stays. The old pointer must not be read from here on.
    EXPECT_EQ(Registered(), 1);
    EXPECT_EQ(popupRegistry[0], fresh);
}

TEST_F(PopupTest, RisesAtMostThirtySixPixelsAndComesToRest) {
    CPopDamage* popup = Pop(5, first, PopupHealth);
    for (int frame = 0; frame < 60; ++frame) UpdateObjects();
    EXPECT_GT(popup->y, 200 - 36);
    EXPECT_LT(popup->y, 200 - 35);
    EXPECT_NEAR(popup->x, 100, 10);
}

TEST(PopupLooks, TextScaleAndColourByKind) {
    struct Case {
        int kind;
        double value;
        const char* text;
        double scale;
        int red, green, blue;
    };
    // Health scales by 1 + |value| * 7 / 500: 33.3 gives 1.4662 and 500 gives 8, which is also the
    // limit for 1e12. Text drops the fraction and the sign, and stops at the largest int. An
    // unknown kind has empty text.
    const Case cases[] = {
        {PopupHealth, 33.3, "33", 1 + 33.3 * 7 / 500, 250, 10, 10},
        {PopupHealth, -33.3, "33", 1 + 33.3 * 7 / 500, 10, 250, 10},
        {PopupHealth, 500, "500", 8, 250, 10, 10},
        {PopupHealth, 1e12, "2147483647", 8, 250, 10, 10},
        {PopupExperience, 12.9, "+ 12", 1, 250, 250, 0},
        {PopupBomb, 1, "Bomb Ready", 1.5, 0, 250, 250},
        {PopupBomb, 2, "Bomb + 2", 1.5, 0, 250, 250},
        {PopupDiamond, 1, "DIAMOND!!", 1.5, 0, 250, 250},
        {9, 1, "", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const PopupLook look = LookOfPopup(c.kind, c.value);
        EXPECT_EQ(look.text, c.text);
        EXPECT_DOUBLE_EQ(look.scale, c.scale) << c.text;
        EXPECT_EQ(look.red, c.red) << c.text;
        EXPECT_EQ(look.green, c.green) << c.text;
        EXPECT_EQ(look.blue, c.blue) << c.text;
    }
}

}  // namespace
