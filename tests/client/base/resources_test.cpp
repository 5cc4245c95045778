/*
 * Checks how the client finds pictures and fonts by name, and what it hands out when files are
 * missing. The fixture makes its own folder the working directory, because the loaders look under
 * a relative res folder, and MakePicture fills it from the kit's own drawing. The picture registry
 * outlives a test, so it is cleared before and after each one. Sprites are cut from sheets already
 * loaded, so CutNamedSprites follows LoadGuiImages.
 */
#include "client/base/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/base/file_list.h"
#include "kit/draw/graphics.h"
#include "kit/system/screenshot.h"
#include "tests/kit/kit_test_support.h"

namespace fs = std::filesystem;

// Pictures are asked for by their constants: a loose name does not compile.
template <class Name>
concept DrawnByName = requires(Name name) {
    GuiImage(name);
};
template <class Name>
concept BackgroundByName = requires(Name name) {
    BackgroundImage(name);
};
static_assert(!DrawnByName<const char*> && !DrawnByName<std::string>);
static_assert(!BackgroundByName<const char*> && !BackgroundByName<std::string>);

// A picture no file holds.
constexpr ImageAsset kNowhere{"nowhere", 16, 16};

// The cut is at the first dot of the file name, so "a.b.png" gives "a"; the dot in "./" belongs to
// the folder part.
TEST(FileStem, CutsFolderAndEverythingFromTheFirstDot) {
    EXPECT_EQ(FileStem("./res/chip/stone01.png"), "stone01");
    EXPECT_EQ(FileStem("./res/gui/a.b.png"), "a");
    EXPECT_EQ(FileStem("plain"), "plain");
}

class ResourceRegistry : public HeadlessKit {
  protected:
    void SetUp() override {
        StartKit();
        ClearResourceRegistry();
        previous = fs::current_path();
        fs::create_directories(folder / "res");
        fs::current_path(folder);
    }
    void TearDown() override {
        // The old directory is restored before the base class tears down, so the process is no
        // longer inside the test's folder by then.
        fs::current_path(previous);
        ClearResourceRegistry();
        HeadlessKit::TearDown();
    }
    // A picture file made from the back buffer, of the given colour.
    void MakePicture(const fs::path& path, int r, int g, int b) {
        fs::create_directories(path.parent_path());
        DrawBox(0, 0, 800, 600, GetColor(r, g, b), true);
        ScreenFlip();
        ASSERT_TRUE(SaveScreenshot(path.string()));
    }
    fs::path previous;
};

TEST_F(ResourceRegistry, FolderListingDescendsOnlyIntoMatchingFolders) {
    MakePicture("res/gui/panel.png", 10, 20, 30);
    MakePicture("res/gui/more.png/panel.png", 40, 50, 60);  // a folder named like a picture
    MakePicture("res/gui/skipped/hidden.png", 0, 0, 0);
    FileList files;
    // The two hits are panel.png and the one inside more.png; the folder skipped does not match
    // *.png and is not entered.
    EXPECT_EQ(files.Search("./res/gui", "*.png", true), 2);
    EXPECT_EQ(files.Search("./res/missing", "*.png", true), 0);
    // A search with no hits also drops the two results above, which were never taken.
    EXPECT_TRUE(files.Exhausted());
    EXPECT_EQ(files.Next(), "");
    EXPECT_EQ(files.Search("./res/gui/panel.png", "*.png", true), 1);
}

TEST_F(ResourceRegistry, MissingNamesYieldNothingAndDrawNothing) {
    LoadGuiImages();  // no folder at all
    EXPECT_EQ(GuiImage(kNowhere), 0);
    // Asked twice, as the first miss must not change the second answer.
    EXPECT_EQ(GuiImage(kNowhere), 0);
    EXPECT_EQ(FontHandle(7), 0);
    EXPECT_EQ(ChipPieces("dirt01")[19], 0);

    // Without hito01 every cut of it is undrawable, and drawing it changes nothing.
    CutNamedSprites();
    // An absent name gives 0, but a cut whose sheet is absent gives -1.
    EXPECT_EQ(GuiImage(kMinerWalk2), -1);
    DrawBox(0, 0, 800, 600, GetColor(0, 0, 0), true);
    DrawGraph(0, 0, GuiImage(kMinerWalk2), true);
    DrawRotaGraph2F(16, 16, 16, 16, 1.0, 0.5, GuiImage(kMinerUsual), true, true);
    EXPECT_EQ(Pixel(16, 16), 0u);
}

TEST_F(ResourceRegistry, LoadsPicturesByStemAndCutsSprites) {
    MakePicture("res/gui/hito01.png", 200, 100, 50);
    MakePicture("res/bg/stone01.png", 1, 2, 3);
    LoadGuiImages();
    LoadBackgroundImages();
    CutNamedSprites();
    int width = 0, height = 0;
    ASSERT_GT(GuiImage(kGuiMiner), 0);
    ASSERT_GT(GuiImage(kMinerDefeated), 0);
    // The size is the cut's own, not that of the sheet it was taken from.
    GetGraphSize(GuiImage(kMinerDefeated), &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    EXPECT_GT(BackgroundImage(kBgCaveWall), 0);
    EXPECT_EQ(GuiImage(kBgCaveWall), 0);  // each folder has its own registry
}

TEST_F(ResourceRegistry, MissingFontIsReportedAndLeavesNoFonts) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadFonts());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("フォント読み込み失敗"),
              std::string::npos);
    EXPECT_EQ(FontHandle(0), 0);
}
