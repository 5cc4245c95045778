#include "common/text_catalogue.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

const LanguageName kLanguages[2] = {{Language::Japanese, "ja", "日本語"},
                                    {Language::English, "en", "English"}};

namespace {

// The messages locale that lets LANGUAGE choose the catalogue: gettext ignores LANGUAGE in the
// plain C locale, and C.UTF-8 is built into the C library, so no installed locale is needed and
// the texts come out as UTF-8 whatever the desktop's locale is.
constexpr const char* kMessagesLocale = "C.UTF-8";

Language inUse = Language::Japanese;
// The domain StartTextCatalogue opened.
const char* domain = kGameTextDomain;

bool LooksUp() {
    return inUse != Language::Japanese;
}

// The language whose catalogue gettext reads (LANGUAGE); empty before the first is chosen.
std::string catalogueCode;

// gettext follows LANGUAGE; naming the domain again makes it forget the texts it found under
// the previous value. With one translated language this happens once, at start-up: switching
// between it and Japanese never touches the environment while other threads may read it.
void FollowCatalogue(Language language) {
    const char* code = NameOf(language).code;
    if (catalogueCode == code) return;
    catalogueCode = code;
    setenv("LANGUAGE", code, 1);
    textdomain(domain);
}

}  // namespace

const char* Tr(const char* text) {
    return LooksUp() ? dgettext(domain, text) : text;
}

std::string Tr(const std::string& text) {
    return Tr(text.c_str());
}

const char* TrN(const char* singular, const char* plural, unsigned long n) {
    if (LooksUp()) return dngettext(domain, singular, plural, n);
    return n == 1 ? singular : plural;
}

void StartTextCatalogue(const std::string& localeFolder, Language language,
                        const char* textDomain) {
    domain = textDomain;
    std::setlocale(LC_MESSAGES, kMessagesLocale);
    bindtextdomain(domain, localeFolder.c_str());
    bind_textdomain_codeset(domain, "UTF-8");
    // The catalogue is chosen now, while the program has one thread: the first translated
    // language unless another is asked for. Japanese needs none.
    FollowCatalogue(language == Language::Japanese ? kLanguages[1].language : language);
    inUse = language;
}

void UseLanguage(Language language) {
    inUse = language;
    if (LooksUp()) FollowCatalogue(language);
}

Language LanguageInUse() {
    return inUse;
}

const LanguageName& NameOf(Language language) {
    for (const LanguageName& name : kLanguages) {
        if (name.language == language) return name;
    }
    return kLanguages[0];
}

bool LanguageOfCode(const std::string& code, Language* language) {
    for (const LanguageName& name : kLanguages) {
        if (code != name.code) continue;
        if (language) *language = name.language;
        return true;
    }
    return false;
}

std::string Fill(const std::string& text, std::initializer_list<std::string> values) {
    std::string filled;
    const std::string* next = values.begin();
    size_t start = 0;
    for (size_t mark = text.find("%s"); mark != std::string::npos && next != values.end();
         mark = text.find("%s", start)) {
        filled += text.substr(start, mark - start) + *next++;
        start = mark + 2;
    }
    return filled + text.substr(start);
}
