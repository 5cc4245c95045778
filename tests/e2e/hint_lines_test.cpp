// The hint line that explains a first hurt, in the real client run headless: the depth's drain
// explains itself once per save folder (kept in settings.ini), and not at all when hints are off.
#include <gtest/gtest.h>

#include "tests/e2e/scene_harness.h"

namespace {

using scene_e2e::SceneClient;

constexpr const char* kDepthHint = "深いほど体力が減る — 鉱石で回復";
constexpr const char* kDefaults = "music=10\neffects=10\nfullscreen=0\nscaling=smooth\n";
// Joined at frame 10, the player is spared for three seconds; then the drain begins.
constexpr int kHintShotFrame = 250;

struct HintCase {
    const char* settingsBefore;  // nullptr: no file
    bool hintShown;
    std::string settingsAfter;
};

TEST(HintLines, TheDepthDrainIsExplainedOncePerSaveFolderUnlessHintsAreOff) {
    const HintCase cases[] = {
        {nullptr, true, std::string(kDefaults) + "hints_shown=2\n"},
        {"hints_shown=2\n", false, "hints_shown=2\n"},
        {"hints=0\n", false, "hints=0\n"},
        // A damaged value reads as none shown: the hint shows, and the file is put right.
        {"hints_shown=many\n", true, std::string(kDefaults) + "hints_shown=2\n"},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.settingsBefore ? c.settingsBefore : "(no file)");
        SceneClient client;
        if (c.settingsBefore) client.WriteFile("save/settings.ini", c.settingsBefore);
        ASSERT_EQ(client.Play({"5 tap J", "10 tap J"}, kHintShotFrame + 1, {kHintShotFrame},
                              {"--text-boxes"}),
                  0)
            << client.errors;
        const std::string boxes = client_e2e::ReadText(
            client.Path("shot" + std::to_string(kHintShotFrame) + ".png.boxes"));
        EXPECT_EQ(boxes.find(kDepthHint) != std::string::npos, c.hintShown) << boxes;
        EXPECT_EQ(client_e2e::ReadText(client.Path("save/settings.ini")), c.settingsAfter);
    }
}

// The drain shows where it happens, by the health gauge, with its cause, as long as it runs; the
// pause menu's ヒント page lists the hints shown so far in the save folder (none before the first),
// long after the line went.
TEST(HintLines, TheDrainShowsByTheGaugeAndThePauseMenuKeepsTheHintsShown) {
    SceneClient client;
    // The pause menu's fourth item, ヒント, before any hurt and after the first.
    const std::vector<std::string> toHints = {"tap ESC", "tap S", "tap S", "tap S", "tap J"};
    std::vector<std::string> script = {"5 tap J", "10 tap J"};
    for (int start : {40, 700}) {
        for (std::size_t step = 0; step < toHints.size(); ++step) {
            script.push_back(std::to_string(start + 4 * static_cast<int>(step)) + " " +
                             toHints[step]);
        }
        script.push_back(std::to_string(start + 40) + " tap ESC");  // back to the menu
        script.push_back(std::to_string(start + 44) + " tap ESC");  // and to the play
    }
    ASSERT_EQ(client.Play(script, 751, {70, 320, 740}, {"--text-boxes"}), 0) << client.errors;
    auto boxes = [&](int frame) {
        return client_e2e::ReadText(client.Path("shot" + std::to_string(frame) + ".png.boxes"));
    };
    EXPECT_NE(boxes(70).find("まだヒントは出ていません"), std::string::npos) << boxes(70);
    EXPECT_EQ(boxes(70).find(kDepthHint), std::string::npos) << boxes(70);
    EXPECT_NE(boxes(320).find("/秒 深さ"), std::string::npos) << boxes(320);
    EXPECT_NE(boxes(740).find(kDepthHint), std::string::npos) << boxes(740);
}

// 設定 -> ヒント: Decide switches the hints off, and in a later run back on; the file follows at
// once.
TEST(HintLines, TheSettingsMenuSwitchesHintsOffAndOn) {
    SceneClient client;
    const std::vector<std::string> toHints = {"5 tap S",  "7 tap S",  "9 tap ENTER", "11 tap S",
                                              "13 tap S", "15 tap S", "17 tap S",    "19 tap S"};
    std::vector<std::string> script = toHints;
    script.push_back("21 tap ENTER");
    ASSERT_EQ(client.Play(script, 30), 0) << client.errors;
    EXPECT_EQ(client_e2e::ReadText(client.Path("save/settings.ini")),
              std::string(kDefaults) + "hints=0\n");
    // The same keys again, in the same save folder: the hints come back on.
    ASSERT_EQ(client.Play(script, 30), 0) << client.errors;
    EXPECT_EQ(client_e2e::ReadText(client.Path("save/settings.ini")), kDefaults);
}

}  // namespace
