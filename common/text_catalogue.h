#pragma once
#include <initializer_list>
#include <string>

#include "common/text_mark.h"
// Every text the game shows, and every line the server writes to its console and log, passes
// through here, so that the player's or operator's language chooses it. The Japanese wording is
// the key (the msgid): Japanese shows the text as written, another language looks it up in its
// catalogue (po/<code>.po, compiled into <locale folder>/<code>/LC_MESSAGES/<domain>.mo) and a
// text without a translation is shown as written.
//
// Adding a text: write it in Japanese inside Tr("...") where it is shown (TrMark("...") where it
// sits in a table and Tr() is applied when drawn), then give its English in po/en.po.

enum class Language { Japanese, English };

struct LanguageName {
    Language language;
    const char* code;        // the catalogue's folder name, as in LANGUAGE and --language
    const char* nativeName;  // written in the language itself, for the settings menu
};
// Every language the game speaks; Japanese, the source, first.
extern const LanguageName kLanguages[2];

// The text in the language in use.
const char* Tr(const char* text);
// The same for a text held in a string (a table's entry marked with TrMark).
std::string Tr(const std::string& text);
// The text for the count n (languages differ in their plural forms).
const char* TrN(const char* singular, const char* plural, unsigned long n);

// The gettext domains: the game's, and the server's. Both are compiled from the same
// po/<code>.po; each program's package ships its own file, as two packages cannot share one.
constexpr const char* kGameTextDomain = "tarnox";
constexpr const char* kServerTextDomain = "tarnox-server";

// Opens the domain's catalogues in localeFolder and shows language from now on. Texts taken
// earlier keep the language they were taken in, so screens take them every frame.
void StartTextCatalogue(const std::string& localeFolder, Language language,
                        const char* domain = kGameTextDomain);
// Shows language from the next text on (the catalogues stay where StartTextCatalogue found them).
void UseLanguage(Language language);
Language LanguageInUse();

const LanguageName& NameOf(Language language);
// The language of a code ("ja", "en") into language (when given); false for any other text.
bool LanguageOfCode(const std::string& code, Language* language);

// The text with each "%s" replaced by the next of values, in order (a translation may move the
// "%s" where its language wants the name or number; surplus marks stay as they are).
std::string Fill(const std::string& text, std::initializer_list<std::string> values);
