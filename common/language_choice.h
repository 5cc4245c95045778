#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/text_catalogue.h"
// Which language a program speaks: the command line's --language, else the "language=" of its
// settings (the player's settings.ini, the server's server_config.ini), else ("auto") the
// locale variables.

// A variable of the process's environment, empty when unset.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// LANGUAGE, LC_ALL, LC_MESSAGES and LANG in gettext's order; the first that is set decides (of
// LANGUAGE's list, its first entry): Japanese for ja*, English for any other language, and
// Japanese when none is set or it is C or POSIX, so that runs without a desktop keep the game's
// own wording.
Language LanguageOfEnvironment(const EnvironmentLookup& variable);
Language LanguageOfThisProcess();

// "auto" is no choice (empty); a language's code is that language; false for anything else.
bool ReadLanguageSetting(const std::string& value, std::optional<Language>* choice);
std::string LanguageSettingText(const std::optional<Language>& choice);

// The --language option: none, or a language's code; false with a message for anything else.
bool ReadLanguageOption(const std::optional<std::string>& value, std::optional<Language>* choice,
                        std::string* error);

// The language shown: the command line's, else the settings', else the environment's.
Language ChooseLanguage(const std::optional<Language>& commandLine,
                        const std::optional<Language>& setting, Language environment);
