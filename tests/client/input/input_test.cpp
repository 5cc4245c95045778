/*
 * Checks how raw keyboard and pad readings become per-frame hold counters, and how devices,
 * actions and hot keys read them. Each test edits a RawInput and applies it one or more times;
 * every application advances keyHold and padHold by a frame, and the assertions then look at the
 * counters directly or through a device's bindings. Counters, devices, key sets and the text input
 * flag are shared globals, so the fixture resets input state before each test. Order matters
 * throughout: a changed reading has no effect until a frame applies it.
 */
#include "client/input/input.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "client/base/frame_state.h"

namespace {

// The braces in the direction cases fill these in order, so {false, false, true, true} means right
// and up.
struct Directions {
    bool down, left, right, up;
};

// Holds one reading that stays as it is between frames, so a test changes only what differs and
// everything else counts on.
class Input : public ::testing::Test {
  protected:
    void SetUp() override {
        raw = RawInput{};
        ApplyRawInput(raw);  // every counter back to 0
        frameState.textInputActive = false;
        // With no pads, slots 0 and 1 are keyboards on key sets 0 and 1, and slots 2 and 3 are
        // empty. Tests that need joypad slots call this again with their own count.
        CreateInputDevices(0);
    }
    // The flag outlives the fixture: left true, it would silence the keyboard devices of a later
    // test.
    void TearDown() override { frameState.textInputActive = false; }

    // Replaces the whole set of held keys, so a key left out is released at the next frame.
    // Writing raw.keys directly instead adds or lifts one key and leaves the others held.
    void Keys(std::initializer_list<int> down) {
        raw.keys.fill(0);
        for (int code : down) raw.keys[code] = 1;
    }
    // Applies the same reading again and again, so a held key's counter rises by count; a count of
    // 0 applies nothing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) ApplyRawInput(raw);
    }
    Directions PadDirections(int pad) const {
        return {padHold[pad][PadDown] > 0, padHold[pad][PadLeft] > 0, padHold[pad][PadRight] > 0,
                padHold[pad][PadUp] > 0};
    }

    RawInput raw;
};

TEST_F(Input, CountersCountHeldFramesAndFocusLossReleasesOnlyKeys) {
    raw.padCount = 1;
    raw.pads[0].mask = 1u << 4;
    Keys({57});
    Frames(1);
    EXPECT_EQ(keyHold[57], 1);
    Frames(2);
    EXPECT_EQ(keyHold[57], 3);
    EXPECT_EQ(padHold[0][4], 3);

    // Key 57 stays set in the reading, so its fall from 3 to 0 comes from the lost focus alone,
    // while the pad goes on from 3 to 4.
    raw.focused = false;
    Frames(1);
    EXPECT_EQ(keyHold[57], 0);
    EXPECT_EQ(padHold[0][4], 4);
    raw.focused = true;
    Frames(1);
    EXPECT_EQ(keyHold[57], 1);  // a fresh press once focus returns

    Keys({});
    Frames(1);
    EXPECT_EQ(keyHold[57], 0);
}

TEST_F(Input, APadThatGoesAwayHoldsNothing) {
    raw.padCount = 2;
    raw.pads[1].mask = 1u << 31;
    Frames(5);
    EXPECT_EQ(padHold[1][31], 5);
    // The mask of pad 1 still has bit 31 set; the lower pad count alone must release it.
    raw.padCount = 1;
    Frames(1);
    EXPECT_EQ(padHold[1][31], 0);
}

// The angle pov is in hundredths of a degree clockwise from up, with -1 for a centred hat. A
// negative y is up on the stick.
struct DirectionCase {
    const char* what;
    int pov;
    int x;
    int y;
    Directions expected;
};

// Each case runs as a test of its own with the fixture's reset, so no direction held in one case
// leaks into the next.
class PadDirection : public Input, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(PadDirection, SectorsOfHatAndStick) {
    const DirectionCase& c = GetParam();
    raw.padCount = 1;
    // The mask is 0, so any direction found must come from the hat or the stick.
    raw.pads[0] = PadReading{0, c.pov, c.x, c.y};
    Frames(2);
    Directions got = PadDirections(0);
    EXPECT_EQ(got.down, c.expected.down) << c.what;
    EXPECT_EQ(got.left, c.expected.left) << c.what;
    EXPECT_EQ(got.right, c.expected.right) << c.what;
    EXPECT_EQ(got.up, c.expected.up) << c.what;
}

// The stick gives two directions at 45 degrees but only up at 60, so the edge of the diagonal
// sector lies between them. The dead zone includes its limit: (100, 0) gives nothing, while (100,
// 1), whose squared length is 10001 against 10000, already counts as right.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadDirection,
    ::testing::Values(
        DirectionCase{"stick 45 degrees up-right", -1, 707, -707, {false, false, true, true}},
        DirectionCase{"stick 60 degrees", -1, 500, -866, {false, false, false, true}},
        DirectionCase{"stick down-left", -1, -707, 707, {true, true, false, false}},
        DirectionCase{"stick inside the dead zone", -1, 100, 0, {false, false, false, false}},
        DirectionCase{"stick at the dead zone's edge", -1, 100, 1, {false, false, true, false}},
        DirectionCase{"stick straight right", -1, 1000, 0, {false, false, true, false}},
        DirectionCase{"hat up", 0, 0, 0, {false, false, false, true}},
        DirectionCase{"hat up-right", 4500, 0, 0, {false, false, true, true}},
        DirectionCase{"hat down", 18000, 0, 0, {true, false, false, false}},
        DirectionCase{"hat left", 27000, 0, 0, {false, true, false, false}},
        DirectionCase{"hat up-left", 31500, 0, 0, {false, true, false, true}},
        DirectionCase{"hat wins over the stick", 18000, 0, -1000, {true, false, false, false}},
        DirectionCase{"centred", -1, 0, 0, {false, false, false, false}}));

// Directions from the mask and from the stick are merged before counting: after three frames Up
// from the mask and Right from the stick both stand at 3.
TEST_F(Input, DirectionBitsInTheMaskCountWithoutAnAngle) {
    raw.padCount = 1;
    raw.pads[0].mask = 1u << PadUp;
    raw.pads[0].stickX = 1000;  // the stick adds Right
    Frames(3);
    EXPECT_EQ(padHold[0][PadUp], 3);
    EXPECT_EQ(padHold[0][PadRight], 3);
    EXPECT_EQ(padHold[0][PadDown], 0);
}

// Pads take the first slots, then key sets 0 and 1 follow as far as slots remain. With three pads
// only set 0 still finds a place.
TEST_F(Input, DeviceSlotsFollowThePadCountAtStartUp) {
    struct Case {
        int pads;
        int kinds[kDeviceSlots];
        // -1 marks a slot that is no keyboard; it is never used as an index, because the check on
        // the device's kind comes first.
        int keySets[kDeviceSlots];
    };
    const Case cases[] = {
        {0, {DeviceKeyboard, DeviceKeyboard, DeviceNone, DeviceNone}, {0, 1, -1, -1}},
        {1, {DeviceJoypad, DeviceKeyboard, DeviceKeyboard, DeviceNone}, {-1, 0, 1, -1}},
        {3, {DeviceJoypad, DeviceJoypad, DeviceJoypad, DeviceKeyboard}, {-1, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        CreateInputDevices(c.pads);
        for (int slot = 0; slot < kDeviceSlots; ++slot) {
            const InputDevice* device = DeviceOf(slot);
            EXPECT_EQ(device->slot, slot);
            EXPECT_EQ(device->kind, c.kinds[slot]) << c.pads << " pads, slot " << slot;
            EXPECT_EQ(device->buttons, kDefaultPadButtons);
            if (device->kind == DeviceJoypad) {
                EXPECT_EQ(device->pad, slot);
            }
            if (device->kind == DeviceKeyboard) {
                EXPECT_EQ(device->keys, kDefaultKeySets[c.keySets[slot]]);
            }
        }
    }
    // A slot outside the range yields the shared empty device and not null, so its kind can be
    // read without a check.
    EXPECT_EQ(DeviceOf(4), EmptyDevice());
    EXPECT_EQ(DeviceOf(-1), EmptyDevice());
    EXPECT_EQ(EmptyDevice()->kind, DeviceNone);
}

TEST_F(Input, ActionsReadTheirBindingsAndKeyboardIsSilentWhileTyping) {
    CreateInputDevices(1);  // slot 0 pad 0, slots 1 and 2 the key sets
    raw.padCount = 1;
    raw.pads[0].mask = (1u << 7) | (1u << 4);  // Dig (Button 4) and Bomb (Button 1)
    Keys({36, 211});                           // J: Dig of set 0; Delete: Jump of set 1
    Frames(2);
    raw.keys[201] = 1;  // Page Up: Bomb of set 1, pressed one frame later
    Frames(1);

    EXPECT_EQ(ActionState(DeviceOf(0), ActionDig), 3);
    EXPECT_EQ(ActionState(DeviceOf(0), ActionDecide), 3);
    // Jump is not held on the pad, so this 3 comes from Bomb.
    EXPECT_EQ(ActionState(DeviceOf(0), ActionCancel), 3);
    EXPECT_EQ(ActionState(DeviceOf(1), ActionDig), 3);
    EXPECT_EQ(ActionState(DeviceOf(2), ActionJump), 3);
    EXPECT_EQ(ActionState(DeviceOf(2), ActionBomb), 1);
    EXPECT_EQ(ActionState(DeviceOf(2), ActionCancel), 3);  // the longer held of the two
    for (int action : {-1, 8, 11}) EXPECT_EQ(ActionState(DeviceOf(1), action), 0);
    EXPECT_EQ(ActionState(DeviceOf(3), ActionDig), 0);
    EXPECT_EQ(ActionState(EmptyDevice(), ActionDig), 0);
    EXPECT_EQ(ActionState(nullptr, ActionDig), 0);

    // No frame runs after this, so the silence is decided when an action is read, not when keys
    // are counted. The pad and the hot key keep their 3.
    frameState.textInputActive = true;
    EXPECT_EQ(ActionState(DeviceOf(1), ActionDig), 0);
    EXPECT_EQ(ActionState(DeviceOf(0), ActionDig), 3);
    EXPECT_EQ(HotKeyState(36), 3);  // hot keys read the raw counters
}

// A device counts as the last to dig only in the frame its Dig goes down: after four frames of
// holding there is none. AnyActionState gives the longest hold, here 5 from slot 0 against 1 from
// slot 1.
TEST_F(Input, AnyActionAndLastDigDevice) {
    Keys({36});  // Dig of set 0 (slot 0)
    Frames(4);
    EXPECT_EQ(LastDigDevice(), nullptr);
    raw.keys[209] = 1;  // Dig of set 1 (slot 1)
    Frames(1);
    EXPECT_EQ(AnyActionState(ActionDig), 5);
    EXPECT_EQ(LastDigDevice(), DeviceOf(1));
    Keys({36, 209});
    // Slot 0 needs a frame with its key up. Without it the count would go from 5 to 6 and the next
    // press would not be a new one.
    raw.keys[36] = 0;
    Frames(1);
    Keys({36, 209});
    Frames(1);  // both pressed: slot 0 anew, slot 1 held
    EXPECT_EQ(LastDigDevice(), DeviceOf(0));
}

// A pad connected after start-up must not move the key sets to other players.
TEST_F(Input, ApplyKeySetsKeepsEachKeyboardOnItsOwnSet) {
    // The edit is made in the shared table; ApplyKeySets must carry it to slot 1 and leave slot 0
    // on set 0.
    keySets[1][ActionJump] = 44;
    ApplyKeySets();
    EXPECT_EQ(DeviceOf(0)->keys, keySets[0]);
    EXPECT_EQ(DeviceOf(1)->keys[ActionJump], 44);
}

// Codes without a name, negative or too large ones included, give a placeholder text. Buttons are
// numbered from bit 4, after the four directions, so bit 31 is "Button 28".
TEST(InputNames, Tables) {
    EXPECT_EQ(KeyName(1), "Escape");
    EXPECT_EQ(KeyName(59), "F1");
    EXPECT_EQ(KeyName(68), "F10");
    EXPECT_EQ(KeyName(125), "\\");
    EXPECT_EQ(KeyName(211), "Delete");
    for (int code : {0, 58, 212, 255, -1, 1000}) EXPECT_EQ(KeyName(code), "(undef?)");
    EXPECT_EQ(KeyName(28), "Enter");
    EXPECT_EQ(KeyName(29), "Left Ctrl");
    EXPECT_EQ(KeyName(200), "Up Arrow");
    EXPECT_EQ(ButtonName(0), "Down");
    EXPECT_EQ(ButtonName(3), "Up");
    EXPECT_EQ(ButtonName(-1), "Right Stick");
    EXPECT_EQ(ButtonName(4), "Button 1");
    EXPECT_EQ(ButtonName(31), "Button 28");
    EXPECT_EQ(ActionName(0), "上");
    EXPECT_EQ(ActionName(ActionDecide), "掘る");
    EXPECT_EQ(ActionName(ActionCancel), "バクダン");
    EXPECT_EQ(ActionName(8), "(undef)");
    EXPECT_EQ(ActionName(-1), "(undef)");
}

// Every key's and button's name is written one way: words in capitals and small letters ("Up
// Arrow", "Left Ctrl"), never a shouted word ("UP") or a note in brackets ("Enter(Return)").
TEST(InputNames, AreWrittenInOneStyle) {
    std::vector<std::string> names;
    for (int code = 0; code < kKeyCodes; ++code) {
        // The placeholder contains a bracket and would fail the check below.
        if (KeyName(code) != "(undef?)") names.push_back(KeyName(code));
    }
    for (int bit = -1; bit < kPadBits; ++bit) names.push_back(ButtonName(bit));
    for (const std::string& name : names) {
        EXPECT_EQ(name.find('('), std::string::npos) << name;
        int capitalsInARow = 0;
        for (char c : name) {
            // Any other character resets the run: "F1" reaches 1 and passes, "UP" reaches 2 and
            // fails.
            capitalsInARow = c >= 'A' && c <= 'Z' ? capitalsInARow + 1 : 0;
            EXPECT_LT(capitalsInARow, 2) << name;
        }
    }
}

}  // namespace

namespace {

// Escape held some frames and let go: a tap only for a short press that no text field had and
// nothing took. The tap lasts the one frame of the release.
struct EscapeCase {
    const char* what;
    int heldFrames;
    // Applies from the second frame on; the first frame of the hold always runs without a text
    // field.
    bool textFieldDuringHold;
    bool taken;
    bool tapped;
};

class EscapeTap : public Input, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTap, ReleaseIsATapOnlyWhenShortAndFree) {
    const EscapeCase& c = GetParam();
    Keys({hotKeys.superend});
    Frames(1);
    frameState.textInputActive = c.textFieldDuringHold;
    Frames(c.heldFrames - 1);
    // Cleared before the release, so the hold itself must have been remembered as the text
    // field's.
    frameState.textInputActive = false;
    if (c.taken) TakeSuperendPress();
    EXPECT_FALSE(SuperendTapped());
    Keys({});
    Frames(1);
    EXPECT_EQ(SuperendTapped(), c.tapped) << c.what;
    Frames(1);
    EXPECT_FALSE(SuperendTapped()) << c.what << ": the tap outlived its frame";
}

// The limit is inclusive: kTapFrames frames still make a tap, one more does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeTap,
    ::testing::Values(EscapeCase{"one frame", 1, false, false, true},
                      EscapeCase{"the longest tap", kTapFrames, false, false, true},
                      EscapeCase{"held a little too long", kTapFrames + 1, false, false, false},
                      EscapeCase{"held to leave", kLeaveHoldFrames, false, false, false},
                      EscapeCase{"a text field had it", 3, true, false, false},
                      EscapeCase{"a key wait took it", 3, false, true, false}));

}  // namespace
