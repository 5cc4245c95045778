#include "kit/core/clock.h"
#include "kit/system/automation.h"
#include "kit/system/input.h"
#include "kit/system/key_codes.h"
#include "kit/system/key_input.h"
#include "kit/system/system.h"
#include "tests/kit/kit_test_support.h"

namespace {

class ScriptedInput : public HeadlessKit {
  protected:
    // Loads the script, starts the kit with it and returns true.
    void StartWithScript(const std::string& script, KitAutomation automation = {}) {
        std::string error;
        ASSERT_TRUE(LoadInputScript(WriteFile("input.txt", script), &error)) << error;
        StartKit(automation);
    }
};

// A text field fed by the script: typing, the byte limit on Japanese text, Backspace, the
// cursor keys, then Enter; a second entry is cancelled with Escape.
TEST_F(ScriptedInput, KeyInputFieldFollowsTheScript) {
    StartWithScript(
        "# typing into a 10-byte field\n"
        "2 text \"ab\"\n"
        "3 text \"日本語です\"\n"  // 2 + 8 bytes fit, the last character does not
        "4 tap 14\n"               // Backspace removes one character
        "5 tap LEFT\n"
        "6 text \"c\"\n"  // typed before the last character
        "7 tap HOME\n"
        "8 tap DELETE\n"
        "9 tap ENTER\n"
        "12 text \"x\"\n"
        "13 key ESC down\n"
        "14 key ESC up\n");
    int field = MakeKeyInput(10, true, false, false);
    ASSERT_GT(field, 0);
    SetActiveKeyInput(field);
    std::vector<std::string> seen;
    std::vector<int> status;
    for (int i = 1; i <= 14; ++i) {
        KitBeginFrame();
        seen.push_back(GetKeyInputString(field));
        status.push_back(CheckKeyInput(field));
        if (i == 11) {
            SetKeyInputString("", field);
            SetActiveKeyInput(field);
        }
        ASSERT_EQ(ProcessMessage(), 0);
    }
    EXPECT_EQ(seen[1], "ab");
    EXPECT_EQ(seen[2], "ab日本語で");
    EXPECT_EQ(seen[3], "ab日本語");
    EXPECT_EQ(seen[5], "ab日本c語");
    EXPECT_EQ(seen[7], "b日本c語");
    EXPECT_EQ(status[7], 0);
    EXPECT_EQ(status[8], 1);  // Enter finished it
    EXPECT_EQ(seen[8], "b日本c語");
    EXPECT_EQ(seen[11], "x");
    EXPECT_EQ(status[11], 0);
    EXPECT_EQ(status[12], 2);  // Escape cancelled it
    EXPECT_EQ(GetKeyInputCursorPosition(field), 1);
}

TEST_F(ScriptedInput, FieldKindsFilterWhatTheyTake) {
    StartWithScript(
        "1 text \"12ab-3\"\n"
        "2 text \"1.2.3.4 ｱｲ日本\"\n"
        "3 tap ESC\n"
        "4 text \"\x80\x80\x80\x80\x80\x80\x80\x80\x80ok\xE6\x97\"\n");  // broken UTF-8
    int digits = MakeKeyInput(4, false, false, true);
    int ascii = MakeKeyInput(50, true, true, false);
    SetActiveKeyInput(digits);
    KitBeginFrame();
    EXPECT_EQ(GetKeyInputString(digits), "123");
    EXPECT_EQ(GetKeyInputNumber(digits), 123);
    SetActiveKeyInput(ascii);
    KitBeginFrame();
    EXPECT_EQ(GetKeyInputString(ascii), "1.2.3.4 ");
    EXPECT_EQ(GetKeyInputNumber(ascii), -1);
    // Escape does nothing in a field that cannot be cancelled.
    SetActiveKeyInput(digits);
    KitBeginFrame();
    EXPECT_EQ(CheckKeyInput(digits), 0);
    // Bytes that are not characters are refused; the characters around them are taken.
    int any = MakeKeyInput(50, true, false, false);
    SetActiveKeyInput(any);
    KitBeginFrame();
    EXPECT_EQ(GetKeyInputString(any), "ok");
    // Half-width katakana count one byte each.
    int name = MakeKeyInput(4, true, false, false);
    EXPECT_EQ(SetKeyInputString("ｱｲｳｴｵ", name), 0);
    EXPECT_EQ(GetKeyInputString(name), "ｱｲｳｴ");
    EXPECT_EQ(SetKeyInputString("日本語", name), 0);
    EXPECT_EQ(GetKeyInputString(name), "日本");
    EXPECT_EQ(DeleteKeyInput(name), 0);
    EXPECT_EQ(CheckKeyInput(name), -1);
    EXPECT_EQ(CheckKeyInput(0), -1);
}

TEST_F(ScriptedInput, CompositionKeysPadsFocusAndClose) {
    StartWithScript(
        "1 key A down\n"
        "1 compose \"にほ\"\n"
        "2 tap 14\n"  // Backspace belongs to the input method while it composes
        "3 compose \"\"\n"
        "3 pad 1 6 down\n"
        "3 hat 1 9000\n"
        "3 stick 1 -1000 250\n"
        "4 focus lost\n"
        "5 focus gained\n"
        "6 pad 1 6 up\n"
        "7 close\n");
    int field = MakeKeyInput(20, true, false, false);
    SetKeyInputString("ab", field);
    SetActiveKeyInput(field);
    char keys[256];
    EXPECT_EQ(GetJoypadNum(), 2);  // the script's pads exist from the start

    KitBeginFrame();  // 1
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[30], 1);
    EXPECT_EQ(GetIMEInputString(), "にほ");
    // The field shows its text with the composition (in yellow) at the cursor.
    DrawKeyInputString(10, 10, field);
    int yellow = 0, white = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            uint32_t p = KitBackBuffer().Row(y)[x] & 0xFFFFFF;
            yellow += p == 0xFFFF00;
            white += p == 0xFFFFFF;
        }
    }
    EXPECT_GT(yellow, 10);
    EXPECT_GT(white, 10);
    KitBeginFrame();  // 2
    EXPECT_EQ(GetKeyInputString(field), "ab");
    KitBeginFrame();  // 3
    EXPECT_EQ(GetIMEInputString(), "");
    EXPECT_EQ(GetJoypadInputState(2) & (1 << 6), 1 << 6);
    EXPECT_EQ(GetJoypadInputState(2) & (1 << 1), 1 << 1);  // the stick pushed left
    EXPECT_EQ(GetJoypadPOVState(2, 0), 9000);
    EXPECT_EQ(GetJoypadPOVState(1, 0), -1);
    int x = 0, y = 0;
    GetJoypadAnalogInput(&x, &y, 2);
    EXPECT_EQ(x, -1000);
    EXPECT_EQ(y, 250);
    EXPECT_EQ(GetActiveFlag(), 1);
    KitBeginFrame();  // 4
    EXPECT_EQ(GetActiveFlag(), 0);
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[30], 0);  // losing the focus released the key
    KitBeginFrame();         // 5
    EXPECT_EQ(GetActiveFlag(), 1);
    EXPECT_EQ(ProcessMessage(), 0);
    KitBeginFrame();  // 6
    EXPECT_EQ(GetJoypadInputState(2) & (1 << 6), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    KitBeginFrame();  // 7
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(GetJoypadInputState(3), 0);  // no such pad
}

// A click counts for the iteration the script names and for that one only; without one there is
// none to read.
TEST_F(ScriptedInput, ClicksCountForTheirOwnIteration) {
    StartWithScript("2 click 120 540\n3 click 5 6\n3 click 700 20\n");
    int x = -1, y = -1;
    KitBeginFrame();  // 1
    EXPECT_FALSE(GetMouseClick(&x, &y));
    KitBeginFrame();  // 2
    ASSERT_TRUE(GetMouseClick(&x, &y));
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 540);
    EXPECT_TRUE(GetMouseClick(nullptr, nullptr));  // reading leaves it for the rest of the frame
    KitBeginFrame();                               // 3: the latest of two clicks
    ASSERT_TRUE(GetMouseClick(&x, &y));
    EXPECT_EQ(x, 700);
    EXPECT_EQ(y, 20);
    KitBeginFrame();  // 4
    EXPECT_FALSE(GetMouseClick(&x, &y));
}

TEST_F(ScriptedInput, FrameLimitScreenshotsAndVirtualClock) {
    KitAutomation automation;
    automation.frameLimit = 3;
    automation.screenshots = {{2, PathOf("two.png")}};
    StartWithScript("", automation);
    UseVirtualClock(true);
    Millis start = GetNowCount();
    for (int i = 1; i <= 3; ++i) {
        KitBeginFrame();
        EXPECT_EQ(KitIterationNumber(), i);
        ScreenFlip();
        EXPECT_EQ(ProcessMessage(), i < 3 ? 0 : -1);
        EXPECT_EQ(std::filesystem::exists(PathOf("two.png")), i >= 2);
    }
    EXPECT_EQ(GetNowCount() - start, 33);  // two steps: 16 + 17
    UseVirtualClock(false);
}

TEST(InputScriptErrors, EachBadScriptNamesItsFileLineAndReason) {
    struct Case {
        const char* script;
        const char* expected;  // after "FILE:"
    };
    const Case cases[] = {
        {"1 key ESC down\n\nfoo\n", "3: the line must start with an iteration number"},
        {"0 close\n", "1: the line must start with an iteration number"},
        {"5 close\n# fine\n4 close\n", "3: iteration 4 comes after iteration 5"},
        {"1 key NOPE down\n", "1: unknown key 'NOPE'"},
        {"1 key 256 down\n", "1: unknown key '256'"},
        {"1 key A sideways\n", "1: expected down or up"},
        {"1 tap A 0\n", "1: the hold K must be 1 or more"},
        {"1 pad 0 3 down\n", "1: button bit must be 4..31"},
        {"1 pad 16 4 down\n", "1: pad must be 0..15"},
        {"1 hat 0 36000\n", "1: hat value must be -1 or 0..35999"},
        {"1 stick 0 1001 0\n", "1: stick values must be -1000..1000"},
        {"1 click 10\n", "1: expected 'N click X Y'"},
        {"1 click -1 5\n", "1: click coordinates must be 0..100000"},
        {"1 click 5 down\n", "1: click coordinates must be 0..100000"},
        {"1 text hello\n", "1: the text must be in double quotes"},
        {"1 text \"open\n", "1: a quoted text has no closing quote"},
        {"1 text \"a\\n\"\n", "1: only \\\" and \\\\ may follow a backslash"},
        {"1 focus maybe\n", "1: expected lost or gained"},
        {"1 close now\n", "1: expected 'N close'"},
        {"1 jump\n", "1: unknown event 'jump'"},
        {"7\n", "1: an event is missing"},
    };
    auto folder = std::filesystem::temp_directory_path() /
                  ("tarnox_script_errors_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string path = (folder / "bad.txt").string();
        std::ofstream(path, std::ios::binary) << c.script;
        std::string error;
        EXPECT_FALSE(LoadInputScript(path, &error));
        EXPECT_EQ(error.rfind(path + ":" + c.expected, 0), 0u) << error;
    }
    std::string error;
    std::string missing = (folder / "missing.txt").string();
    EXPECT_FALSE(LoadInputScript(missing, &error));
    EXPECT_EQ(error.rfind(missing + ":0: ", 0), 0u) << error;
    // Escapes, comments, blank lines, Windows line ends and a tap's default length parse.
    std::ofstream(folder / "good.txt", std::ios::binary)
        << "# c\r\n\r\n  \n1 text \"say \\\"hi\\\" \\\\ \"\r\n1 tap 57\n2 tap F12 3\n2 compose "
           "\"\"\n";
    EXPECT_TRUE(LoadInputScript((folder / "good.txt").string(), &error)) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// Window keys by position (USB usage numbers, which SDL's scancodes are) and layout meaning.
TEST(KeyCodes, PositionsAndJapaneseLayoutKeysMapToTheGameCodes) {
    struct Case {
        int scancode, keycode, expected;
    };
    const Case cases[] = {
        {4, 'a', 30},           // A
        {41, 27, 1},            // Escape
        {40, '\r', 28},         // Enter
        {42, '\b', 14},         // Backspace
        {46, '=', 13},          // "=" on a US layout
        {46, '^', 144},         // the same key on a Japanese layout
        {47, '@', 145},         // "[" position, Japanese "@"
        {52, ':', 146},         // "'" position, Japanese ":"
        {137, 0, 125},          // yen
        {82, 0x40000052, 200},  // Up arrow
        {88, 0x40000058, 156},  // keypad Enter
        {69, 0x40000045, 88},   // F12
        {0, 0, 0},              // unknown
        {9999, 0, 0},           // out of range
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromKey(c.scancode, c.keycode), c.expected) << c.scancode;
    }
    EXPECT_EQ(KeyCodeFromName("PGDN"), 209);
    EXPECT_EQ(KeyCodeFromName("0"), 11);
    EXPECT_EQ(KeyCodeFromName("esc"), -1);
}

}  // namespace
