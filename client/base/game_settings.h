#pragma once
#include <optional>
#include <string>

#include "common/text_catalogue.h"
#include "kit/core/folders.h"
// save/settings.ini: the player's volume, window and language choices, read at start-up and written
// when they change. UTF-8 "key=value" lines; unknown keys are ignored and damaged values read as
// the defaults, which keep the game sounding and looking as it does without the file.

inline std::string GameSettingsPath() {
    return SaveFolder() + "/settings.ini";
}
constexpr int kVolumeSteps = 10;  // each volume is 0..10

struct GameSettings {
    int musicVolume = kVolumeSteps;
    int effectsVolume = kVolumeSteps;
    bool fullScreen = false;
    bool integerScaling = false;       // "scaling=integer"; "smooth" otherwise
    std::optional<Language> language;  // "language=ja" or "en"; "auto" (empty) follows the desktop
    // Hint lines that explain a first hurt or a first block too hard for the pickaxe: "hints=0"
    // turns them off; "hints_shown" holds one bit per hint already shown in this save folder. Both
    // are written only once they differ from these defaults, so older files read and stay as they
    // were.
    bool hintsOn = true;
    int hintsShown = 0;
    // The best recorded run of the difficulty runs beside a new one: "ghost=1", written only when
    // on (a file without it reads as off).
    bool ghostOn = false;
};

extern GameSettings gameSettings;

enum class SettingsFileState { Missing, Intact, Damaged };

// Reads the file into gameSettings (defaults for whatever is missing or damaged). Damaged: some
// known key held a value that was not valid.
SettingsFileState ReadGameSettings(const std::string& path = GameSettingsPath());
// Creates or replaces the file; on failure logs and returns false.
bool WriteGameSettings(const std::string& path = GameSettingsPath());
// The text WriteGameSettings writes.
std::string GameSettingsText();
