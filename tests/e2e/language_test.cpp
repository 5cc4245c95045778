// The real client in English and in Japanese: chosen by the desktop's locale, by --language and
// on the settings menu, where the switch shows at once and is kept in settings.ini.
#include <gtest/gtest.h>

#include "tests/e2e/scene_harness.h"

namespace {

using namespace scene_e2e;

constexpr int kLanguageShotFrame = 20;

// Pixels that differ between two screenshots of the same moment.
int DifferentPixels(const Screenshot& a, const Screenshot& b) {
    int different = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) different += a.Pixel(x, y) != b.Pixel(x, y);
    }
    return different;
}

// The title at frame, run with these arguments and added environment variables.
Screenshot Title(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}, int frame = kLanguageShotFrame) {
    SceneClient client;
    client.environment = environment;
    EXPECT_EQ(client.Play({}, frame, {frame}, arguments), 0) << client.errors;
    return client.Shot(frame);
}

TEST(Language, TheDesktopsLocaleChoosesUnlessTheCommandLineSays) {
    const Screenshot japanese = Title({});
    const Screenshot english = Title({"--language", "en"});
    ASSERT_TRUE(ShowsGameTitle(japanese));
    ASSERT_GT(DifferentPixels(japanese, english), 1000) << "the menu did not change language";
    struct Case {
        std::vector<std::string> arguments, environment;
        bool inEnglish;
    } cases[] = {
        {{}, {"LANG=en_GB.UTF-8"}, true},
        {{}, {"LANG=ja_JP.UTF-8"}, false},
        {{}, {"LANG=C"}, false},
        {{}, {"LANGUAGE=fr", "LANG=ja_JP.UTF-8"}, true},
        {{"--language", "ja"}, {"LANG=en_US.UTF-8"}, false},
        {{"--language", "en"}, {"LANG=ja_JP.UTF-8"}, true},
    };
    for (const Case& c : cases) {
        std::string label = c.environment.front();
        for (const std::string& argument : c.arguments) label += " " + argument;
        const Screenshot shot = Title(c.arguments, c.environment);
        EXPECT_EQ(DifferentPixels(shot, c.inEnglish ? english : japanese), 0) << label;
    }
}

TEST(Language, TheSettingsMenuSwitchesAtOnceAndTheNextStartKeepsTheChoice) {
    SceneClient client;
    client.WriteFile("save/settings.ini", "music=7\neffects=10\nfullscreen=0\nscaling=smooth\n");
    // Title: 設定; settings: down to the language line and Right; the screenshot at 40 shows the
    // menu in English; Escape leaves to the title.
    const std::vector<std::string> toLanguageLine = {
        "5 tap S",  "7 tap S",  "9 tap ENTER",              // 設定
        "11 tap S", "13 tap S", "15 tap S",    "17 tap S",  // 言語
    };
    std::vector<std::string> script = toLanguageLine;
    script.push_back("19 tap D");
    ASSERT_EQ(client.Play(script, 40, {40}), 0) << client.errors;
    EXPECT_EQ(ReadText(client.Path("save/settings.ini")),
              "music=7\neffects=10\nfullscreen=0\nscaling=smooth\nlanguage=en\n");

    // The same menu reached in either language from the start: after the switch every line of
    // it reads as in English.
    SceneClient english, japanese;
    ASSERT_EQ(english.Play(toLanguageLine, 40, {40}, {"--language", "en"}), 0);
    ASSERT_EQ(japanese.Play(toLanguageLine, 40, {40}), 0);
    ASSERT_GT(DifferentPixels(english.Shot(40), japanese.Shot(40)), 1000);
    EXPECT_EQ(DifferentPixels(client.Shot(40), english.Shot(40)), 0);

    // The next start is English whatever the locale says; Decide on the line goes back.
    client.environment = {"LANG=C"};
    script = toLanguageLine;
    script.push_back("19 tap ENTER");
    ASSERT_EQ(client.Play(script, 40, {4, 40}), 0) << client.errors;
    const Screenshot englishTitle = Title({"--language", "en"}, {}, 4);
    ASSERT_GT(DifferentPixels(englishTitle, Title({}, {}, 4)), 1000) << "no menu at frame 4";
    EXPECT_EQ(DifferentPixels(client.Shot(4), englishTitle), 0);
    EXPECT_EQ(DifferentPixels(client.Shot(40), japanese.Shot(40)), 0);
    EXPECT_EQ(ReadText(client.Path("save/settings.ini")),
              "music=7\neffects=10\nfullscreen=0\nscaling=smooth\nlanguage=ja\n");
}

TEST(Language, AnUnknownLanguageOnTheCommandLineIsRefused) {
    for (std::vector<std::string> arguments :
         {std::vector<std::string>{"--language", "fr"}, {"--language", ""}, {"--language"}}) {
        SceneClient client;
        EXPECT_EQ(client.Play({}, 5, {}, arguments), 2);
        EXPECT_NE(client.errors.find("--language"), std::string::npos) << client.errors;
        EXPECT_FALSE(fs::exists(client.Path("save/settings.ini")));
    }
}

}  // namespace
