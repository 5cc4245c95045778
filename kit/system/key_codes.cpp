/*
 * Translates keys into the game's codes from two sides, both served by the table kKeys.
 * KeyCodeFromKey looks up an SDL scancode in an array that is built from the table on first use,
 * and KeyCodeFromName searches the table itself for the name a script gives. A short second table,
 * matched by keycode, is consulted before the position and overrides it. All of this data is
 * constant once built, so the lookups don't depend on any order of calls.
 */
#include "kit/system/key_codes.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <array>

namespace {

// Key positions and their codes (the PC keyboard's scan codes, extended keys above 128), with
// the names input scripts may use for them.
struct KeyEntry {
    SDL_Scancode scancode;
    // Has to stay between 1 and 255: 0 means "no code" in the lookup array, whose elements are
    // single bytes.
    int code;
    // nullptr for a key that scripts can't name; it still works from a real keyboard.
    const char* scriptName;
};

// Two scancodes may share a code, as the two that give 43 do. A scancode should appear once,
// because a later row would overwrite the earlier one in the lookup array. Digit names differ from
// their codes: "1" is 2 and "0" is 11.
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 1, "ESC"},
    {SDL_SCANCODE_1, 2, "1"},
    {SDL_SCANCODE_2, 3, "2"},
    {SDL_SCANCODE_3, 4, "3"},
    {SDL_SCANCODE_4, 5, "4"},
    {SDL_SCANCODE_5, 6, "5"},
    {SDL_SCANCODE_6, 7, "6"},
    {SDL_SCANCODE_7, 8, "7"},
    {SDL_SCANCODE_8, 9, "8"},
    {SDL_SCANCODE_9, 10, "9"},
    {SDL_SCANCODE_0, 11, "0"},
    {SDL_SCANCODE_MINUS, 12, nullptr},
    {SDL_SCANCODE_EQUALS, 13, nullptr},
    {SDL_SCANCODE_BACKSPACE, 14, nullptr},
    {SDL_SCANCODE_TAB, 15, nullptr},
    {SDL_SCANCODE_Q, 16, "Q"},
    {SDL_SCANCODE_W, 17, "W"},
    {SDL_SCANCODE_E, 18, "E"},
    {SDL_SCANCODE_R, 19, "R"},
    {SDL_SCANCODE_T, 20, "T"},
    {SDL_SCANCODE_Y, 21, "Y"},
    {SDL_SCANCODE_U, 22, "U"},
    {SDL_SCANCODE_I, 23, "I"},
    {SDL_SCANCODE_O, 24, "O"},
    {SDL_SCANCODE_P, 25, "P"},
    {SDL_SCANCODE_LEFTBRACKET, 26, nullptr},
    {SDL_SCANCODE_RIGHTBRACKET, 27, nullptr},
    {SDL_SCANCODE_RETURN, 28, "ENTER"},
    {SDL_SCANCODE_LCTRL, 29, nullptr},
    {SDL_SCANCODE_A, 30, "A"},
    {SDL_SCANCODE_S, 31, "S"},
    {SDL_SCANCODE_D, 32, "D"},
    {SDL_SCANCODE_F, 33, "F"},
    {SDL_SCANCODE_G, 34, "G"},
    {SDL_SCANCODE_H, 35, "H"},
    {SDL_SCANCODE_J, 36, "J"},
    {SDL_SCANCODE_K, 37, "K"},
    {SDL_SCANCODE_L, 38, "L"},
    {SDL_SCANCODE_SEMICOLON, 39, nullptr},
    {SDL_SCANCODE_APOSTROPHE, 40, nullptr},
    {SDL_SCANCODE_GRAVE, 41, nullptr},
    {SDL_SCANCODE_LSHIFT, 42, nullptr},
    {SDL_SCANCODE_BACKSLASH, 43, nullptr},
    {SDL_SCANCODE_NONUSHASH, 43, nullptr},
    {SDL_SCANCODE_Z, 44, "Z"},
    {SDL_SCANCODE_X, 45, "X"},
    {SDL_SCANCODE_C, 46, "C"},
    {SDL_SCANCODE_V, 47, "V"},
    {SDL_SCANCODE_B, 48, "B"},
    {SDL_SCANCODE_N, 49, "N"},
    {SDL_SCANCODE_M, 50, "M"},
    {SDL_SCANCODE_COMMA, 51, nullptr},
    {SDL_SCANCODE_PERIOD, 52, nullptr},
    {SDL_SCANCODE_SLASH, 53, nullptr},
    {SDL_SCANCODE_RSHIFT, 54, nullptr},
    {SDL_SCANCODE_KP_MULTIPLY, 55, nullptr},
    {SDL_SCANCODE_LALT, 56, nullptr},
    {SDL_SCANCODE_SPACE, 57, "SPACE"},
    {SDL_SCANCODE_CAPSLOCK, 58, nullptr},
    {SDL_SCANCODE_F1, 59, "F1"},
    {SDL_SCANCODE_F2, 60, "F2"},
    {SDL_SCANCODE_F3, 61, "F3"},
    {SDL_SCANCODE_F4, 62, "F4"},
    {SDL_SCANCODE_F5, 63, "F5"},
    {SDL_SCANCODE_F6, 64, "F6"},
    {SDL_SCANCODE_F7, 65, "F7"},
    {SDL_SCANCODE_F8, 66, "F8"},
    {SDL_SCANCODE_F9, 67, "F9"},
    {SDL_SCANCODE_F10, 68, "F10"},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69, nullptr},
    {SDL_SCANCODE_SCROLLLOCK, 70, nullptr},
    {SDL_SCANCODE_KP_7, 71, nullptr},
    {SDL_SCANCODE_KP_8, 72, nullptr},
    {SDL_SCANCODE_KP_9, 73, nullptr},
    {SDL_SCANCODE_KP_MINUS, 74, nullptr},
    {SDL_SCANCODE_KP_4, 75, nullptr},
    {SDL_SCANCODE_KP_5, 76, nullptr},
    {SDL_SCANCODE_KP_6, 77, nullptr},
    {SDL_SCANCODE_KP_PLUS, 78, nullptr},
    {SDL_SCANCODE_KP_1, 79, nullptr},
    {SDL_SCANCODE_KP_2, 80, nullptr},
    {SDL_SCANCODE_KP_3, 81, nullptr},
    {SDL_SCANCODE_KP_0, 82, nullptr},
    {SDL_SCANCODE_KP_PERIOD, 83, nullptr},
    {SDL_SCANCODE_NONUSBACKSLASH, 86, nullptr},
    {SDL_SCANCODE_F11, 87, "F11"},
    {SDL_SCANCODE_F12, 88, "F12"},
    // Keys of Japanese keyboards.
    {SDL_SCANCODE_INTERNATIONAL2, 112, nullptr},  // kana
    {SDL_SCANCODE_INTERNATIONAL1, 115, nullptr},  // ro
    {SDL_SCANCODE_INTERNATIONAL4, 121, nullptr},  // convert
    {SDL_SCANCODE_INTERNATIONAL5, 123, nullptr},  // no convert
    {SDL_SCANCODE_INTERNATIONAL3, 125, nullptr},  // yen
    {SDL_SCANCODE_KP_EQUALS, 141, nullptr},
    {SDL_SCANCODE_KP_ENTER, 156, nullptr},
    {SDL_SCANCODE_RCTRL, 157, nullptr},
    {SDL_SCANCODE_KP_DIVIDE, 181, nullptr},
    {SDL_SCANCODE_PRINTSCREEN, 183, nullptr},
    {SDL_SCANCODE_RALT, 184, nullptr},
    {SDL_SCANCODE_PAUSE, 197, nullptr},
    {SDL_SCANCODE_HOME, 199, "HOME"},
    {SDL_SCANCODE_UP, 200, "UP"},
    {SDL_SCANCODE_PAGEUP, 201, "PGUP"},
    {SDL_SCANCODE_LEFT, 203, "LEFT"},
    {SDL_SCANCODE_RIGHT, 205, "RIGHT"},
    {SDL_SCANCODE_END, 207, "END"},
    {SDL_SCANCODE_DOWN, 208, "DOWN"},
    {SDL_SCANCODE_PAGEDOWN, 209, "PGDN"},
    {SDL_SCANCODE_INSERT, 210, nullptr},
    {SDL_SCANCODE_DELETE, 211, "DELETE"},
    {SDL_SCANCODE_LGUI, 219, nullptr},
    {SDL_SCANCODE_RGUI, 220, nullptr},
    {SDL_SCANCODE_APPLICATION, 221, nullptr},
};

// Keys known by their meaning in the layout rather than by their position.
struct LayoutKey {
    SDL_Keycode keycode;
    int code;
};
// SDL keycodes give a key's meaning without Shift, so typing @ with Shift+2 on a US layout still
// reports the key as 2 and gets code 3. Only a layout with a key of its own for one of these
// characters matches here.
constexpr LayoutKey kLayoutKeys[] = {
    {SDLK_CARET, 144},
    {SDLK_AT, 145},
    {SDLK_COLON, 146},
};

const std::array<unsigned char, SDL_NUM_SCANCODES>& ScancodeTable() {
    // Built once, on the first call; C++ makes the initialization of a local static thread-safe.
    static const std::array<unsigned char, SDL_NUM_SCANCODES> table = [] {
        // Zero-filled, so a scancode without a row in kKeys reads as 0.
        std::array<unsigned char, SDL_NUM_SCANCODES> t{};
        for (const KeyEntry& key : kKeys) t[key.scancode] = static_cast<unsigned char>(key.code);
        return t;
    }();
    return table;
}

}  // namespace

int KeyCodeFromKey(int scancode, int keycode) {
    // Must come before the lookup by position, which would find a code for these keys too. A key
    // at the "=" position that means ^ gives 144 here; when it means = no row matches and the
    // position gives 13.
    for (const LayoutKey& key : kLayoutKeys) {
        if (key.keycode == keycode) return key.code;
    }
    // The scancode is used as an array index, so values outside the table have to be turned away
    // first. KitKeyEvent ignores code 0, so an unknown key passed on to it has no effect.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return ScancodeTable()[scancode];
}

int KeyCodeFromName(const std::string& name) {
    for (const KeyEntry& key : kKeys) {
        // The null test has to come first, since comparing a std::string with a null pointer is
        // undefined. The match is exact and case-sensitive: "ESC" gives 1, "esc" gives -1.
        if (key.scriptName && name == key.scriptName) return key.code;
    }
    return -1;
}
