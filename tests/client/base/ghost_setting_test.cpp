// The ghost's line of save/settings.ini: off unless the file says "ghost=1", written only when on,
// after every older key, so files written before the ghost read and stay as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "client/base/game_settings.h"

namespace {

namespace fs = std::filesystem;

// Key order and spelling match what GameSettingsText writes, since the tests compare the two
// exactly.
constexpr const char* kOlderFile =
    "music=3\neffects=4\nfullscreen=1\nscaling=integer\nlanguage=en\nhints=0\nhints_shown=2\n";

class GhostSettingFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time from sharing a file.
        path = (fs::temp_directory_path() / ("tarnox_ghost_" + std::to_string(getpid()))).string();
    }
    void TearDown() override {
        fs::remove(path);
        // gameSettings is global; the defaults go back so that no value leaks into a later test.
        gameSettings = GameSettings{};
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is read; binary mode keeps "\r\n" as given.
    void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    std::string path;
};

// Exactly 0 and 1 are accepted, with either line ending; "11" is damaged although it starts with
// 1, and a damaged value leaves the ghost off.
TEST_F(GhostSettingFile, OffUnlessTheFileSwitchesItOn) {
    const struct {
        const char* line;
        bool on;
        SettingsFileState state;
    } cases[] = {
        {"", false, SettingsFileState::Intact},
        {"ghost=1\n", true, SettingsFileState::Intact},
        {"ghost=0\n", false, SettingsFileState::Intact},
        {"ghost=1\r\n", true, SettingsFileState::Intact},
        {"ghost=on\n", false, SettingsFileState::Damaged},
        {"ghost=\n", false, SettingsFileState::Damaged},
        {"ghost=11\n", false, SettingsFileState::Damaged},
    };
    for (const auto& c : cases) {
        Write(std::string(kOlderFile) + c.line);
        EXPECT_EQ(ReadGameSettings(path), c.state) << c.line;
        EXPECT_EQ(gameSettings.ghostOn, c.on) << c.line;
        EXPECT_EQ(gameSettings.hintsShown, 2) << c.line;  // the other keys read as before
    }
    fs::remove(path);
    EXPECT_EQ(ReadGameSettings(path), SettingsFileState::Missing);
    EXPECT_FALSE(gameSettings.ghostOn);
}

TEST_F(GhostSettingFile, WrittenAfterTheOtherKeysOnlyWhenOn) {
    Write(kOlderFile);
    ASSERT_EQ(ReadGameSettings(path), SettingsFileState::Intact);
    EXPECT_EQ(GameSettingsText(), kOlderFile);
    gameSettings.ghostOn = true;
    ASSERT_TRUE(WriteGameSettings(path));
    // Forgotten on purpose, so the value checked below must come from the file.
    gameSettings = GameSettings{};
    ASSERT_EQ(ReadGameSettings(path), SettingsFileState::Intact);
    EXPECT_TRUE(gameSettings.ghostOn);
    EXPECT_EQ(GameSettingsText(), std::string(kOlderFile) + "ghost=1\n");
}

}  // namespace
