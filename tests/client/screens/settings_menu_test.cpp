#include "client/screens/settings_menu.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "client/base/frame_state.h"
#include "client/input/input.h"

namespace {

constexpr int kEscape = 1;
constexpr int kDigKey = 36;  // J: Dig, and so Decide, of key set 0
constexpr int kUpKey = 17;   // W
constexpr int kDownKey = 31;
constexpr int kRightKey = 32;
constexpr int kBombKey = 37;

// Drives the menu as a player would: each Frame() is one frame with these keys and buttons down.
class SettingsMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        raw = RawInput{};
        raw.padCount = 1;
        ApplyRawInput(raw);
        frameState.textInputActive = false;
        CreateInputDevices(1);  // slot 0 is pad 0; slots 1 and 2 the key sets
        ResetSettingsMenu();
    }

    void Frame(std::initializer_list<int> keys, std::initializer_list<int> buttons = {}) {
        raw.keys.fill(0);
        for (int code : keys) raw.keys[code] = 1;
        raw.pads[0].mask = 0;
        for (int bit : buttons) raw.pads[0].mask |= 1u << bit;
        ApplyRawInput(raw);
        UpdateSettingsMenu();
    }
    void Press(int key) {
        Frame({key});
        Frame({});
    }
    // From the top menu to waiting on row 0 of the keyboard or joypad page, the Decide key
    // still held.
    void WaitOnRow0(int page) {
        if (page == SettingsJoypad) Press(kDownKey);
        Press(kDigKey);
        Frame({kDigKey});
        ASSERT_EQ(settingsMenu.menuMode, SettingsWaiting);
    }

    RawInput raw;
};

TEST_F(SettingsMenuTest, TopMenuWrapsAndLeaves) {
    Press(kUpKey);
    EXPECT_EQ(settingsMenu.menuCursor, SettingsBack);
    Press(kDownKey);
    EXPECT_EQ(settingsMenu.menuCursor, SettingsKeyboard);
    Press(kBombKey);  // Cancel
    EXPECT_TRUE(settingsMenu.settingsDone);

    ResetSettingsMenu();
    Press(kUpKey);
    Press(kDigKey);
    EXPECT_TRUE(settingsMenu.settingsDone);
}

TEST_F(SettingsMenuTest, RebindingAKeyTakesEffectAtOnce) {
    WaitOnRow0(SettingsKeyboard);
    // The Decide key stays held: it is past its first frame and is not taken.
    Frame({kDigKey});
    EXPECT_EQ(settingsMenu.menuMode, SettingsWaiting);
    // Two new keys in one frame: the higher code wins.
    Frame({44, 45});
    EXPECT_EQ(settingsMenu.menuMode, SettingsPage);
    EXPECT_EQ(keySets[0][ActionUp], 45);
    Frame({});
    Frame({45});
    EXPECT_EQ(ActionState(DeviceOf(1), ActionUp), 1);
    EXPECT_EQ(settingsMenu.bindRow, 8);  // the new Up key works on the page too: 0 wraps to 8
}

TEST_F(SettingsMenuTest, EscapeCancelsWaitingForAKey) {
    WaitOnRow0(SettingsKeyboard);
    Press(kEscape);
    EXPECT_EQ(settingsMenu.menuMode, SettingsPage);
    EXPECT_EQ(keySets[0][ActionUp], kUpKey);
    // Escape and another key together: the other key is taken.
    Press(kDigKey);
    Frame({kEscape, 46});
    EXPECT_EQ(keySets[0][ActionUp], 46);
}

TEST_F(SettingsMenuTest, NothingIsCapturedWhileTyping) {
    WaitOnRow0(SettingsKeyboard);
    frameState.textInputActive = true;
    Frame({44});
    EXPECT_EQ(settingsMenu.menuMode, SettingsWaiting);
    frameState.textInputActive = false;
}

TEST_F(SettingsMenuTest, RebindingAPadButton) {
    WaitOnRow0(SettingsJoypad);
    Frame({}, {9, 20});
    EXPECT_EQ(settingsMenu.menuMode, SettingsPage);
    EXPECT_EQ(DeviceOf(0)->buttons[ActionUp], 20);
    Frame({});
    Frame({}, {20});
    EXPECT_EQ(ActionState(DeviceOf(0), ActionUp), 1);
}

TEST_F(SettingsMenuTest, HeldEscapeCancelsWaitingForAButton) {
    WaitOnRow0(SettingsJoypad);
    Frame({kEscape});
    EXPECT_EQ(settingsMenu.menuMode, SettingsPage);
    EXPECT_EQ(DeviceOf(0)->buttons, kDefaultPadButtons);
}

// Slot 3 has no pad 3 behind it: only Escape leaves the wait.
TEST_F(SettingsMenuTest, ASlotWithoutAPadCapturesNothing) {
    Press(kDownKey);
    Press(kDigKey);
    for (int i = 0; i < 3; ++i) Press(kRightKey);
    EXPECT_EQ(settingsMenu.bindColumn, 3);
    Press(kDigKey);
    Frame({}, {5});
    EXPECT_EQ(settingsMenu.menuMode, SettingsWaiting);
    Frame({kEscape});
    EXPECT_EQ(settingsMenu.menuMode, SettingsPage);
    Press(kRightKey);
    EXPECT_EQ(settingsMenu.bindColumn, 0);
}

TEST_F(SettingsMenuTest, HeldDownRepeatsEveryEighthFrame) {
    Press(kDigKey);
    int moves = 0;
    for (int hold = 1; hold <= 17; ++hold) {
        int before = settingsMenu.bindRow;
        Frame({kDownKey});
        if (settingsMenu.bindRow != before) {
            ++moves;
            EXPECT_TRUE(hold == 1 || hold == 9 || hold == 17) << hold;
        }
    }
    EXPECT_EQ(moves, 3);
    // Back on the page's last row, Decide returns to the top menu; Cancel does so from any row.
    Frame({});
    for (int i = 0; i < 5; ++i) Press(kDownKey);
    EXPECT_EQ(settingsMenu.bindRow, 8);
    Press(kDigKey);
    EXPECT_EQ(settingsMenu.menuMode, SettingsTopMenu);
}

}  // namespace

namespace {

constexpr int kEnterKey = 28;
constexpr int kBackSpaceKey = 14;

// Each key a newcomer tries goes one step: Enter in, Escape tapped or BackSpace out; the Escape
// that cancels a key wait is not also a step back.
TEST_F(SettingsMenuTest, EnterGoesInAndEscapeOrBackSpaceComeOutOneStepAtATime) {
    Press(kEnterKey);
    EXPECT_EQ(settingsMenu.menuMode, SettingsPage);
    Press(kEnterKey);
    ASSERT_EQ(settingsMenu.menuMode, SettingsWaiting);
    Press(kEscape);
    EXPECT_EQ(settingsMenu.menuMode, SettingsPage) << "the Escape that cancels the wait";
    EXPECT_EQ(keySets[0][0], kUpKey) << "Escape is never bound";
    Press(kBackSpaceKey);
    EXPECT_EQ(settingsMenu.menuMode, SettingsTopMenu);
    Press(kEscape);
    EXPECT_TRUE(settingsMenu.settingsDone);
}

}  // namespace
