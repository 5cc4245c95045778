/*
 * Turns the three sources of a language choice into values and ranks them. The option and setting
 * readers yield an optional that is empty when nothing was chosen, and ChooseLanguage falls
 * through the empty ones to the environment's language. The environment is reached through a
 * lookup function, so the locale rules run without touching the real one.
 */
#include "common/language_choice.h"

#include <cstdlib>

namespace {

constexpr const char* kAutomatic = "auto";
constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The language part of a locale name: "ja_JP.UTF-8" -> "ja", "C.UTF-8" -> "C".
std::string LanguagePart(const std::string& locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

}  // namespace

Language LanguageOfEnvironment(const EnvironmentLookup& variable) {
    for (const char* name : kLocaleVariables) {
        std::string value = variable(name);
        // "en:ja" becomes "en"; a list starting with ':' becomes empty and the next variable is
        // asked.
        if (std::string(name) == "LANGUAGE") value = value.substr(0, value.find(':'));
        if (value.empty()) continue;
        std::string language = LanguagePart(value);
        if (language == "C" || language == "POSIX" || language == "ja") return Language::Japanese;
        return Language::English;
    }
    return Language::Japanese;
}

Language LanguageOfThisProcess() {
    return LanguageOfEnvironment([](const char* name) {
        const char* value = std::getenv(name);
        // getenv returns null for an unset variable, which std::string must not be built from.
        return std::string(value ? value : "");
    });
}

bool ReadLanguageSetting(const std::string& value, std::optional<Language>* choice) {
    if (value == kAutomatic) {
        choice->reset();
        return true;
    }
    Language language;
    // A refused value leaves *choice as it was, whereas ReadLanguageOption empties it first.
    if (!LanguageOfCode(value, &language)) return false;
    *choice = language;
    return true;
}

std::string LanguageSettingText(const std::optional<Language>& choice) {
    return choice ? NameOf(*choice).code : kAutomatic;
}

bool ReadLanguageOption(const std::optional<std::string>& value, std::optional<Language>* choice,
                        std::string* error) {
    choice->reset();
    if (!value) return true;
    Language language;
    if (!LanguageOfCode(*value, &language)) {
        *error = "--language needs ja or en, not \"" + *value + "\"";
        return false;
    }
    *choice = language;
    return true;
}

Language ChooseLanguage(const std::optional<Language>& commandLine,
                        const std::optional<Language>& setting, Language environment) {
    if (commandLine) return *commandLine;
    if (setting) return *setting;
    return environment;
}
