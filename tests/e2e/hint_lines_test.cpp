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
