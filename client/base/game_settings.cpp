/*
 * Loads the settings from key=value lines into the shared gameSettings and turns them back into
 * the same form for saving. Reading starts from the defaults and applies the lines in file order,
 * and its result tells a missing file from a damaged one. Key names and switch words must agree
 * between ApplyLine and GameSettingsText, or a saved setting is not read back.
 */
#include "client/base/game_settings.h"

#include "common/language_choice.h"
#include "common/text_utils.h"
#include "kit/core/files.h"

GameSettings gameSettings;

namespace {

constexpr const char* kIntegerScaling = "integer";
constexpr const char* kSmoothScaling = "smooth";
constexpr int kHintsShownMax = 0xFFFF;

// A volume is a plain decimal number in 0..10.
bool ReadVolume(const std::string& value, int* volume) {
    int number = TextToInt(value);
    // Converting back and comparing accepts only the text std::to_string writes: "07" or "5 "
    // fails, and the volume stays as it was.
    if (value != std::to_string(number) || number < 0 || number > kVolumeSteps) return false;
    *volume = number;
    return true;
}

bool ReadSwitch(const std::string& value, const char* on, const char* off, bool* flag) {
    if (value != on && value != off) return false;
    *flag = value == on;
    return true;
}

// False when a known key holds a damaged value (the setting keeps its default).
bool ApplyLine(const std::string& key, const std::string& value, GameSettings& settings) {
    if (key == "music") return ReadVolume(value, &settings.musicVolume);
    if (key == "effects") return ReadVolume(value, &settings.effectsVolume);
    if (key == "fullscreen") return ReadSwitch(value, "1", "0", &settings.fullScreen);
    if (key == "scaling") {
        return ReadSwitch(value, kIntegerScaling, kSmoothScaling, &settings.integerScaling);
    }
    if (key == "language") return ReadLanguageSetting(value, &settings.language);
    if (key == "hints") return ReadSwitch(value, "1", "0", &settings.hintsOn);
    if (key == "hints_shown") {
        const int shown = TextToInt(value);
        if (value != std::to_string(shown) || shown < 0 || shown > kHintsShownMax) return false;
        settings.hintsShown = shown;
    }
    if (key == "ghost") return ReadSwitch(value, "1", "0", &settings.ghostOn);
    // An unknown key does not count as damage, but the next save drops its line, since
    // GameSettingsText writes only the keys it knows. An accepted hints_shown also ends here.
    return true;
}

}  // namespace

SettingsFileState ReadGameSettings(const std::string& path) {
    gameSettings = GameSettings{};
    std::string contents;
    if (!ReadSettingsFile(path, &contents)) return SettingsFileState::Missing;
    bool intact = true;
    for (std::string line : Split(contents, "\n")) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // edited on another system
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        // The &= still calls ApplyLine after a damaged line, so later settings are read; of two
        // valid lines with the same key, the last wins.
        intact &= ApplyLine(line.substr(0, equals), line.substr(equals + 1), gameSettings);
    }
    return intact ? SettingsFileState::Intact : SettingsFileState::Damaged;
}

std::string GameSettingsText() {
    const GameSettings& settings = gameSettings;
    std::string text = "music=" + std::to_string(settings.musicVolume) +
                       "\neffects=" + std::to_string(settings.effectsVolume) +
                       "\nfullscreen=" + (settings.fullScreen ? "1" : "0") +
                       "\nscaling=" + (settings.integerScaling ? kIntegerScaling : kSmoothScaling) +
                       "\n";
    // A player who never chose a language keeps the file as it always was.
    if (settings.language) text += "language=" + LanguageSettingText(settings.language) + "\n";
    // A line left out makes the next read take the default, so the value skipped here must equal
    // the field's default in GameSettings.
    if (!settings.hintsOn) text += "hints=0\n";
    if (settings.hintsShown != 0)
        text += "hints_shown=" + std::to_string(settings.hintsShown) + "\n";
    if (settings.ghostOn) text += "ghost=1\n";
    return text;
}

bool WriteGameSettings(const std::string& path) {
    return SaveSettingsFile(path, GameSettingsText(), "設定を保存できない: ");
}
