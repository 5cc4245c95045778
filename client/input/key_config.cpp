/*
 * Reads and writes the key settings as text sections of name=value lines. ReadKeyConfig goes line
 * by line: SectionOf tracks the current section, and ApplyLine stores the value in the global hot
 * keys, the key sets or a device's buttons, with out-of-range numbers turned into unbound. Key
 * sets reach the keyboard devices through the ApplyKeySets call at the end. CreateInputDevices
 * must run before reading, as it resets all of these to defaults. KeyConfigText writes the same
 * sections back.
 */
#include "client/input/key_config.h"

#include <vector>

#include "client/input/input.h"
#include "common/text_utils.h"
#include "kit/core/files.h"

namespace {

// None holds before the first header and Unknown after an unlisted one; ApplyLine drops the lines
// of both.
enum class Section { None, Version, Global, Keyboard, JoyStick, Unknown };

constexpr std::pair<const char*, Section> kSections[] = {
    {"[Version]", Section::Version},
    {"[Global]", Section::Global},
    {"[Keyboard]", Section::Keyboard},
    {"[JoyStick]", Section::JoyStick},
};

constexpr std::pair<const char*, int HotKeys::*> kHotKeyNames[] = {
    {"superend", &HotKeys::superend}, {"info", &HotKeys::info},     {"chat", &HotKeys::chat},
    {"voteok", &HotKeys::voteok},     {"voteng", &HotKeys::voteng},
};

// Older files listed ten actions per line, with Pause in tenth place.
constexpr int kLegacyListLength = 10;
constexpr int kLegacyPauseIndex = 9;
constexpr int kUnboundKey = 0;      // no key has code 0
constexpr int kUnboundButton = -1;  // no button bit is negative

int KeyCode(int value) {
    return value >= 0 && value < kKeyCodes ? value : kUnboundKey;
}
int ButtonBit(int value) {
    return value >= 0 && value < kPadBits ? value : kUnboundButton;
}

// Another "[...]" line starts a section whose lines are all ignored.
Section SectionOf(const std::string& line, Section current) {
    for (const auto& [header, section] : kSections) {
        if (line == header) return section;
    }
    // A bracketed line with an unlisted name has to end the current section, or its entries would
    // overwrite that section's settings.
    bool bracketed = !line.empty() && line.front() == '[' && line.back() == ']';
    return bracketed ? Section::Unknown : current;
}

// The number a key names, or -1 when it is not exactly a small decimal number.
int ListNumber(const std::string& key, int count) {
    int number = TextToInt(key);
    // Printing the number back rejects spellings such as "01" or "1x", so only "0" and "1" name a
    // key set.
    return key == std::to_string(number) && number >= 0 && number < count ? number : -1;
}

// The values of a comma list ("17,31,...,16,": every value is followed by a comma).
std::vector<int> ListValues(const std::string& text, int savedVersion) {
    std::vector<std::string> pieces = Split(text, ",");
    // The comma after the last value can leave an empty last piece, which would count as one more
    // value.
    if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
    std::vector<int> values;
    for (const std::string& piece : pieces) values.push_back(TextToInt(piece));
    // While no saved version has been read, a list of ten has its tenth value copied to index 7,
    // and ReadBindings then ignores indexes 8 and 9. A list of eight is left alone.
    if (savedVersion == 0 && values.size() >= kLegacyListLength) {
        values[ActionPause] = values[kLegacyPauseIndex];
    }
    return values;
}

// Values beyond the eighth are ignored; actions without a value keep their binding.
void ReadBindings(Bindings& bindings, const std::vector<int>& values, int (*check)(int)) {
    for (size_t i = 0; i < values.size() && i < bindings.size(); ++i) {
        bindings[i] = check(values[i]);
    }
}

void ApplyLine(Section section, const std::string& key, const std::string& value,
               int& savedVersion) {
    switch (section) {
        case Section::Version:
            if (key == "saved") savedVersion = TextToInt(value);
            break;
        case Section::Global:
            for (const auto& [name, field] : kHotKeyNames) {
                if (key == name) hotKeys.*field = KeyCode(TextToInt(value));
            }
            break;
        case Section::Keyboard:
            if (int set = ListNumber(key, kKeySets); set >= 0) {
                ReadBindings(keySets[set], ListValues(value, savedVersion), KeyCode);
            }
            break;
        case Section::JoyStick:
            if (int slot = ListNumber(key, kDeviceSlots); slot >= 0) {
                // ListNumber limits slot to 0..3, so this never writes to the empty device.
                ReadBindings(DeviceOf(slot)->buttons, ListValues(value, savedVersion), ButtonBit);
            }
            break;
        default:
            break;
    }
}

std::string ListText(const Bindings& bindings) {
    std::string text;
    for (int value : bindings) text += std::to_string(value) + ",";
    return text;
}

}  // namespace

void ReadKeyConfig(const std::string& path) {
    std::string contents;
    if (!ReadSettingsFile(path, &contents)) return;
    int savedVersion = 0;
    Section section = Section::None;
    for (std::string line : Split(contents, "\n")) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // edited on another system
        section = SectionOf(line, section);
        size_t equals = line.find('=');
        // The known headers and blank lines stop here, as do lines with nothing before the '='.
        if (equals == std::string::npos || equals == 0) continue;
        ApplyLine(section, line.substr(0, equals), line.substr(equals + 1), savedVersion);
    }
    ApplyKeySets();
}

std::string KeyConfigText() {
    // [Version] must come first: ReadKeyConfig judges each list by the version read so far, and
    // would take a list above it for an old one.
    std::string text = "[Version]\nsaved=" + std::to_string(kKeyConfigVersion) + "\n\n[Global]\n";
    for (const auto& [name, field] : kHotKeyNames) {
        text += std::string(name) + "=" + std::to_string(hotKeys.*field) + "\n";
    }
    text += "\n[Keyboard]\n";
    for (int set = 0; set < kKeySets; ++set) {
        text += std::to_string(set) + "=" + ListText(keySets[set]) + "\n";
    }
    text += "\n[JoyStick]\n";
    for (int slot = 0; slot < kDeviceSlots; ++slot) {
        text += std::to_string(slot) + "=" + ListText(DeviceOf(slot)->buttons) + "\n";
    }
    return text + "\n";
}

bool WriteKeyConfig(const std::string& path) {
    return SaveSettingsFile(path, KeyConfigText(), "キー設定を保存できない: ");
}
