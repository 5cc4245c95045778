// The language the client speaks: how it is chosen, kept in settings.ini, and what the
// catalogue then gives for a text.
#include "common/text_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "client/base/game_settings.h"
#include "client/chat/chat.h"
#include "client/chat/chat_log.h"
#include "common/language_choice.h"

namespace {

namespace fs = std::filesystem;

// LANGUAGE is looked at first, then LC_ALL, LC_MESSAGES and LANG. The value that decides gives
// Japanese for ja, C and POSIX and English for the other languages here; with nothing set the
// answer is Japanese. LANGUAGE may be a list, whose first entry counts: "en_US:ja" gives English
// even with LC_ALL=ja_JP.UTF-8, while ":" holds no entry and is passed over.
TEST(LanguageChoice, TheDesktopsLocaleVariablesDecideInGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> variables;
        Language expected;
    } cases[] = {
        {{}, Language::Japanese},
        {{{"LANG", "C"}}, Language::Japanese},
        {{{"LANG", "C.UTF-8"}}, Language::Japanese},
        {{{"LANG", "POSIX"}}, Language::Japanese},
        {{{"LANG", "ja_JP.UTF-8"}}, Language::Japanese},
        {{{"LANG", "en_GB.UTF-8"}}, Language::English},
        {{{"LANG", "de_DE@euro"}}, Language::English},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, Language::English},
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "ja_JP.eucJP"}}, Language::Japanese},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANGUAGE", "en_US:ja"}}, Language::English},
        {{{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, Language::Japanese},
        // An empty value counts as unset, as gettext has it.
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANGUAGE", ":"}, {"LANG", "C"}}, Language::Japanese},
    };
    for (const Case& c : cases) {
        // The variables come from the case's map, so the real environment of the test run plays no
        // part. An unset name gives an empty string, the same as an empty value.
        Language chosen = LanguageOfEnvironment([&](const char* name) {
            auto found = c.variables.find(name);
            return found == c.variables.end() ? std::string() : found->second;
        });
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        EXPECT_EQ(chosen, c.expected) << shown;
    }
}

TEST(LanguageChoice, TheCommandLineOverridesTheSettingWhichOverridesTheDesktop) {
    using L = std::optional<Language>;
    // The arguments are the command line, the setting and the desktop, strongest first. The first
    // two may be empty; the desktop's is a plain Language, so there is always an answer.
    EXPECT_EQ(ChooseLanguage(L(), L(), Language::English), Language::English);
    EXPECT_EQ(ChooseLanguage(L(), Language::Japanese, Language::English), Language::Japanese);
    EXPECT_EQ(ChooseLanguage(Language::English, Language::Japanese, Language::Japanese),
              Language::English);
}

// Gives each test a settings file that is removed afterwards, and puts the global gameSettings
// back to its defaults, so that a language chosen here does not reach later tests.
class LanguageSettingFile : public ::testing::Test {
  protected:
    void SetUp() override {
        path =
            (fs::temp_directory_path() / ("tarnox_language_" + std::to_string(getpid()))).string();
    }
    void TearDown() override {
        fs::remove(path);
        gameSettings = GameSettings{};
    }
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string path;
};

// No language stands for auto, which a missing line, "auto" and the damaged values all give. Codes
// are matched by case, so "EN" is damaged, while "\r\n" after "en" is accepted.
TEST_F(LanguageSettingFile, ReadAsAutoOrALanguageAndDamagedValuesDefaultToAuto) {
    struct Case {
        const char* line;
        std::optional<Language> language;
        SettingsFileState state;
    } cases[] = {
        {"", std::nullopt, SettingsFileState::Intact},
        {"language=auto\n", std::nullopt, SettingsFileState::Intact},
        {"language=ja\n", Language::Japanese, SettingsFileState::Intact},
        {"language=en\r\n", Language::English, SettingsFileState::Intact},
        {"language=EN\n", std::nullopt, SettingsFileState::Damaged},
        {"language=fr\n", std::nullopt, SettingsFileState::Damaged},
        {"language=\n", std::nullopt, SettingsFileState::Damaged},
    };
    for (const Case& c : cases) {
        Write(std::string("music=3\n") + c.line);
        EXPECT_EQ(ReadGameSettings(path), c.state) << c.line;
        EXPECT_EQ(gameSettings.language, c.language) << c.line;
        EXPECT_EQ(gameSettings.musicVolume, 3) << c.line;
    }
}

TEST_F(LanguageSettingFile, WrittenOnlyOnceAPlayerChoseALanguage) {
    Write("music=3\neffects=4\nfullscreen=0\nscaling=smooth\n");
    ASSERT_EQ(ReadGameSettings(path), SettingsFileState::Intact);
    EXPECT_EQ(GameSettingsText(), "music=3\neffects=4\nfullscreen=0\nscaling=smooth\n");
    gameSettings.language = Language::English;
    EXPECT_EQ(GameSettingsText(),
              "music=3\neffects=4\nfullscreen=0\nscaling=smooth\nlanguage=en\n");
    ASSERT_TRUE(WriteGameSettings(path));
    // Without this reset the check below would pass on the value still in memory.
    gameSettings = GameSettings{};
    ASSERT_EQ(ReadGameSettings(path), SettingsFileState::Intact);
    EXPECT_EQ(gameSettings.language, Language::English);
}

// Only "%s" is a mark: the lone percent sign in "100%" stays. Surplus values are ignored and
// surplus marks stay as written.
TEST(TextFill, EachMarkTakesTheNextValue) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
    } cases[] = {
        {"%s は鉱脈を去った", {"Ann"}, "Ann は鉱脈を去った"},
        {"Kick %s from the game?", {"Ann"}, "Kick Ann from the game?"},
        {"%s分%s秒", {"3", "07"}, "3分07秒"},
        {"no mark", {"x"}, "no mark"},
        {"%s and %s", {"one"}, "one and %s"},  // a missing value leaves the mark
        {"%s", {"%s"}, "%s"},                  // a value is never read as a mark
        {"100%", {"x"}, "100%"},
    };
    for (const Case& c : cases) {
        // The braced list has a fixed length in the source, so each number of values needs its own
        // call; a case must hold one or two.
        std::string filled = c.values.size() == 1 ? Fill(c.text, {c.values[0]})
                                                  : Fill(c.text, {c.values[0], c.values[1]});
        EXPECT_EQ(filled, c.expected) << c.text;
    }
}

class Catalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        StartTextCatalogue(std::string(TARNOX_RUNTIME_DIR) + "/locale", Language::English);
    }
    void TearDown() override { UseLanguage(Language::Japanese); }
};

TEST_F(Catalogue, EnglishLooksTextsUpAndJapaneseShowsThemAsWritten) {
    EXPECT_STREQ(Tr("はじめる"), "Start");
    EXPECT_EQ(Tr(std::string("再開")), "Resume");
    EXPECT_STREQ(TrN("%s人", "%s人", 1), "%sP");
    EXPECT_STREQ(TrN("%s人", "%s人", 2), "%sP");
    EXPECT_STREQ(Tr("カタログにない文"), "カタログにない文");  // untranslated: as written
    UseLanguage(Language::Japanese);
    EXPECT_EQ(LanguageInUse(), Language::Japanese);
    EXPECT_STREQ(Tr("はじめる"), "はじめる");
    EXPECT_STREQ(TrN("%s人", "%s人", 2), "%s人");
    // And back again at once, as the settings menu switches.
    UseLanguage(Language::English);
    EXPECT_STREQ(Tr("はじめる"), "Start");
}

// The count chooses the form: one bomb, any other number bombs, in English by the catalogue's
// rule and in Japanese by the key's own two forms.
TEST(PluralCatalogue, TheCountChoosesTheForm) {
    StartTextCatalogue(TARNOX_PLURAL_CATALOGUE_DIR, Language::English);
    // 11 ends in 1 but is still plural in English; 0 is plural too.
    for (unsigned long n : {0UL, 1UL, 2UL, 11UL}) {
        EXPECT_STREQ(TrN("%s個のバクダン", "%s個のバクダン", n), n == 1 ? "%s bomb" : "%s bombs")
            << n;
    }
    UseLanguage(Language::Japanese);
    // Two different forms are used here, because the key above has equal ones and could not show
    // which was picked.
    EXPECT_STREQ(TrN("一つ", "いくつも", 1), "一つ");
    EXPECT_STREQ(TrN("一つ", "いくつも", 2), "いくつも");
    // The game's own catalogue again for the tests that follow.
    StartTextCatalogue(std::string(TARNOX_RUNTIME_DIR) + "/locale", Language::Japanese);
}

// An event is logged in the language in use when it is added: Ann's departure stays English after
// the switch, and Bob's is Japanese. The announcement's own "%s" and percent sign must come
// through untouched.
TEST_F(Catalogue, TheChatAndItsLogSpeakTheLanguageShown) {
    const fs::path folder =
        fs::temp_directory_path() / ("tarnox_chat_language_" + std::to_string(getpid()));
    OpenChatLog(folder.string());
    AddChatEvent("Ann", ChatLeft);
    EXPECT_EQ(ChatLineText(chat.lines.front()), "Ann left the dig");
    AddChatEvent("100% %s", ChatAnnouncement);
    UseLanguage(Language::Japanese);
    AddChatEvent("Bob", ChatLeft);
    // The log is read while still open, so each event must have reached the file by the time
    // AddChatEvent returns.
    std::ifstream file(ChatLogPath(), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CloseChatLog();
    chat.lines.clear();
    fs::remove_all(folder);
    // Compared from the closing bracket on, so what each line has before it does not matter.
    for (const char* line :
         {"] Ann left the dig\n", "] ! Server > 100% %s\n", "] Bob は鉱脈を去った\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

TEST(LanguageCodes, OnlyTheKnownCodesNameALanguage) {
    // Starting from Japanese, the first success has to change the value and the second has to
    // change it back.
    Language language = Language::Japanese;
    EXPECT_TRUE(LanguageOfCode("en", &language));
    EXPECT_EQ(language, Language::English);
    EXPECT_TRUE(LanguageOfCode("ja", &language));
    EXPECT_EQ(language, Language::Japanese);
    // The match is on the whole code, with case and blanks counted: "ja " and "en_US" are refused.
    for (const char* bad : {"", "EN", "english", "en_US", "fr", "ja "}) {
        EXPECT_FALSE(LanguageOfCode(bad, &language)) << bad;
    }
}

}  // namespace
