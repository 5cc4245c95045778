/*
 * Turns key codes, pad button bits, actions and devices into the words shown to the player. Key
 * and button names come out as they stand, while action and device names go through the text
 * catalogue at each call. BindingsOfAllDevices builds on the rest: for each slot in use it asks
 * DeviceBindingName, which picks KeyName or ButtonName by the device's kind. Nothing here changes
 * a device or a binding.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "client/input/input.h"
#include "common/text_catalogue.h"

namespace {

// Key and button names are written one way, in words with capitals as on the keys ("Up Arrow",
// "Left Ctrl", "Button 1"), the pad's directions likewise.
constexpr std::pair<int, const char*> kKeyNames[] = {
    {1, "Escape"},
    {2, "1"},
    {3, "2"},
    {4, "3"},
    {5, "4"},
    {6, "5"},
    {7, "6"},
    {8, "7"},
    {9, "8"},
    {10, "9"},
    {11, "0"},
    {12, "-"},
    {14, "Backspace"},
    {15, "Tab"},
    {16, "Q"},
    {17, "W"},
    {18, "E"},
    {19, "R"},
    {20, "T"},
    {21, "Y"},
    {22, "U"},
    {23, "I"},
    {24, "O"},
    {25, "P"},
    {26, "["},
    {27, "]"},
    {28, "Enter"},
    {29, "Left Ctrl"},
    {30, "A"},
    {31, "S"},
    {32, "D"},
    {33, "F"},
    {34, "G"},
    {35, "H"},
    {36, "J"},
    {37, "K"},
    {38, "L"},
    {39, ";"},
    {42, "Left Shift"},
    {43, "Backslash"},
    {44, "Z"},
    {45, "X"},
    {46, "C"},
    {47, "V"},
    {48, "B"},
    {49, "N"},
    {50, "M"},
    {51, ","},
    {52, "."},
    {53, "/"},
    {54, "Right Shift"},
    {55, "Num *"},
    {56, "Left Alt"},
    {57, "Space"},
    {59, "F1"},
    {60, "F2"},
    {61, "F3"},
    {62, "F4"},
    {63, "F5"},
    {64, "F6"},
    {65, "F7"},
    {66, "F8"},
    {67, "F9"},
    {68, "F10"},
    {71, "Num 7"},
    {72, "Num 8"},
    {73, "Num 9"},
    {74, "Num -"},
    {75, "Num 4"},
    {76, "Num 5"},
    {77, "Num 6"},
    {78, "Num +"},
    {79, "Num 1"},
    {80, "Num 2"},
    {81, "Num 3"},
    {82, "Num 0"},
    {83, "Num ."},
    {87, "F11"},
    {88, "F12"},
    {125, "\\"},
    {144, "^"},
    {145, "@"},
    {146, ":"},
    {156, "Num Enter"},
    {157, "Right Ctrl"},
    {181, "Num /"},
    {184, "Right Alt"},
    {199, "Home"},
    {200, "Up Arrow"},
    {201, "Page Up"},
    {203, "Left Arrow"},
    {205, "Right Arrow"},
    {207, "End"},
    {208, "Down Arrow"},
    {209, "Page Down"},
    {210, "Insert"},
    {211, "Delete"},
};

// Indexed by PadDirectionBit, so the order must stay that of bits 0..3.
constexpr const char* kDirectionNames[] = {"Down", "Left", "Right", "Up"};
constexpr int kRightStickBit = -1;

// Holds the untranslated texts in the order of actions 0..7; ActionName passes the one it needs to
// Tr.
constexpr const char* kActionNames[kActionCount] = {
    TrMark("上"),       TrMark("下"),   TrMark("左"),       TrMark("右"),
    TrMark("ジャンプ"), TrMark("掘る"), TrMark("バクダン"), TrMark("ポーズ"),
};

}  // namespace

// The table has gaps and is searched from the start, so a code without an entry, such as 0 for an
// unbound key, gives "(undef?)".
std::string KeyName(int code) {
    auto found = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                              [&](const auto& entry) { return entry.first == code; });
    return found == std::end(kKeyNames) ? "(undef?)" : found->second;
}

std::string ButtonName(int bit) {
    if (bit >= PadDown && bit <= PadUp) return kDirectionNames[bit];
    if (bit == kRightStickBit) return "Right Stick";
    return "Button " + std::to_string(bit - 3);  // bit 4 is Button 1
}

// Decide borrows Dig's name. For Cancel, std::max compares the two translated strings by their
// characters, not by which action is held longer, so the choice can differ between languages.
std::string ActionName(int action) {
    if (action >= 0 && action < kActionCount) return Tr(kActionNames[action]);
    if (action == ActionDecide) return ActionName(ActionDig);
    // Cancel reads as Bomb or Jump and shows the greater of their names.
    if (action == ActionCancel) return std::max(ActionName(ActionBomb), ActionName(ActionJump));
    return "(undef)";
}

std::string DeviceBindingName(const InputDevice& device, int action) {
    // Decide (9) and Cancel (10) have no binding of their own and would index past the eight
    // entries, so they give an empty name.
    if (action < 0 || action >= kActionCount) return "";
    switch (device.kind) {
        case DeviceKeyboard:
            return KeyName(device.keys[action]);
        case DeviceJoypad:
            return ButtonName(device.buttons[action]);
        default:
            return "";
    }
}

// Key sets and pads count from 0 but are shown from 1, so pad 0 gets the number 1.
std::string DeviceName(const InputDevice& device) {
    switch (device.kind) {
        case DeviceKeyboard:
            return Fill(Tr("キーボード %s"), {std::to_string(device.keySet + 1)});
        case DeviceJoypad:
            return Fill(Tr("パッド %s"), {std::to_string(device.pad + 1)});
        default:
            return "";
    }
}

std::string BindingsOfAllDevices(int action) {
    std::string line;
    for (int slot = 0; slot < kDeviceSlots; ++slot) {
        const InputDevice& device = *DeviceOf(slot);
        if (device.kind == DeviceNone) continue;
        // Tests the text rather than the slot number, so no separator leads when slot 0 has no
        // device.
        if (!line.empty()) line += " / ";
        // Button names are the same on every pad, so the pad's number goes in front.
        if (device.kind == DeviceJoypad) {
            line += Fill(Tr("パッド%s "), {std::to_string(device.pad + 1)});
        }
        line += DeviceBindingName(device, action);
    }
    return line;
}
