// The generator writes the same bytes on every run and refuses a bad command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/tools/asset_files.h"

namespace fs = std::filesystem;

namespace {
// Gives the generator's exit code, or -1, which no exit code can equal, when the command did not
// end normally. The arguments go through the shell unquoted, so spaces separate them.
int RunGenerator(const std::string& arguments) {
    std::string command = std::string(TARNOX_ASSETS_PATH) + " " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Removes its folder on leaving the test, including when an ASSERT returns early. The process id
// in the name keeps test processes running side by side apart.
class ScratchFolder {
  public:
    ScratchFolder()
        : path(fs::temp_directory_path() / ("tarnox_assets_" + std::to_string(getpid()))) {
        // Clears what an earlier process with the same id may have left. The folder is not created
        // here; that is up to the generator.
        fs::remove_all(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    const fs::path path;
};
}  // namespace

TEST(AssetGenerator, ASecondRunWritesTheSameBytesAsTheBuild) {
    ScratchFolder scratch;
    ASSERT_EQ(RunGenerator(scratch.path.string()), 0);
    const fs::path built = fs::path(TARNOX_RUNTIME_DIR) / "res";
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path)) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), scratch.path);
        std::string fresh, previous;
        ASSERT_TRUE(ReadFileBytes(entry.path().string(), &fresh));
        ASSERT_TRUE(ReadFileBytes((built / relative).string(), &previous)) << relative;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files' binary contents on
        // a mismatch.
        EXPECT_TRUE(fresh == previous) << relative << " differs between two runs";
        ++compared;
    }
    // Without this, a run that wrote no files would pass, as the loop would have nothing to
    // compare.
    EXPECT_GT(compared, 0);
}

// Exit code 2 stands for a command line that was not understood: no arguments, an unknown --only
// value, an unknown option, and --only without its value.
TEST(AssetGenerator, RefusesABadCommandLine) {
    EXPECT_EQ(RunGenerator(""), 2);
    EXPECT_EQ(RunGenerator("somewhere --only everything"), 2);
    EXPECT_EQ(RunGenerator("somewhere --frobnicate"), 2);
    EXPECT_EQ(RunGenerator("somewhere --only"), 2);
}

// Folders cannot be created under /proc, even by root, so the command line is valid but writing
// fails, which is exit code 1 rather than 2.
TEST(AssetGenerator, ReportsAFolderItCannotWrite) {
    EXPECT_EQ(RunGenerator("/proc/tarnox_nowhere --only sounds"), 1);
    EXPECT_EQ(RunGenerator("/proc/tarnox_nowhere --only music"), 1);
}

TEST(AssetGenerator, DesktopIconsAreTheWindowIconEnlargedPixelForPixel) {
    ScratchFolder scratch;
    ASSERT_EQ(RunGenerator("--icons " + scratch.path.string()), 0);
    PngPicture window;
    std::string error;
    ASSERT_TRUE(ReadPng(AssetPath("gui", "icon", ".png"), &window, &error)) << error;
    for (int size : {32, 64, 128, 256}) {
        SCOPED_TRACE(size);
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        PngPicture icon;
        ASSERT_TRUE(ReadPng((scratch.path / name / "apps/icon.png").string(), &icon, &error))
            << error;
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // With a window icon 32 pixels wide, size 128 gives factor 4, so columns 0 to 3 must all
        // equal source column 0. The comparison includes alpha.
        int factor = size / window.width;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(std::memcmp(icon.At(x, y), window.At(x / factor, y / factor), 4), 0)
                    << x << "," << y;
    }
    EXPECT_EQ(RunGenerator("--icons"), 2);
    // --icons brings its own folder and cannot be combined with the ordinary output folder.
    EXPECT_EQ(RunGenerator("somewhere --icons " + scratch.path.string()), 2);
    EXPECT_EQ(RunGenerator("--icons /proc/tarnox_nowhere"), 1);
}
