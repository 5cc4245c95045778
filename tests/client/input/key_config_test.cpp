/*
 * Checks that hot keys, key sets and pad buttons survive being written to an ini file and read
 * back, and that old, short or damaged files still leave usable bindings. Reading changes the
 * shared tables and the devices in place, so whatever a file does not mention keeps its earlier
 * value. Each test therefore starts from freshly created devices and a folder of its own.
 */
#include "client/input/key_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "client/input/input.h"
#include "kit/core/files.h"

namespace {

namespace fs = std::filesystem;

// Each list holds eight values and ends in a comma. The last four are Jump, Dig, Bomb and Pause:
// 211, 209, 201 and 207 in set 1.
const char* const kDefaultFile =
    "[Version]\n"
    "saved=1110\n"
    "\n"
    "[Global]\n"
    "superend=1\n"
    "info=61\n"
    "chat=28\n"
    "voteok=59\n"
    "voteng=60\n"
    "\n"
    "[Keyboard]\n"
    "0=17,31,30,32,57,36,37,16,\n"
    "1=200,208,203,205,211,209,201,207,\n"
    "\n"
    "[JoyStick]\n"
    "0=3,0,1,2,6,7,4,12,\n"
    "1=3,0,1,2,6,7,4,12,\n"
    "2=3,0,1,2,6,7,4,12,\n"
    "3=3,0,1,2,6,7,4,12,\n"
    "\n";

class KeyConfig : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateInputDevices(0);
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("tarnox_keyconf_" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Path() const { return (folder / "save" / "keyconf.ini").string(); }
    void Read(const std::string& text) {
        fs::create_directories(folder / "save");
        ASSERT_TRUE(WriteFileAtomically(Path(), text));
        ReadKeyConfig(Path());
    }

    fs::path folder;
};

TEST_F(KeyConfig, DefaultFileByteForByteAndRoundTrip) {
    ASSERT_TRUE(WriteKeyConfig(Path()));  // also makes the save folder
    std::string written;
    ASSERT_TRUE(ReadWholeFile(Path(), &written));
    EXPECT_EQ(written, kDefaultFile);

    hotKeys.superend = 15;
    keySets[1][ActionPause] = 44;
    DeviceOf(3)->buttons[ActionDig] = 31;
    ASSERT_TRUE(WriteKeyConfig(Path()));
    // Puts the default buttons back, so the 31 found afterwards can only have come from the file.
    CreateInputDevices(0);
    ReadKeyConfig(Path());
    EXPECT_EQ(hotKeys.superend, 15);
    EXPECT_EQ(keySets[1][ActionPause], 44);
    EXPECT_EQ(DeviceOf(1)->keys[ActionPause], 44);  // applied to the device at once
    EXPECT_EQ(DeviceOf(3)->buttons[ActionDig], 31);
}

// Without a saved version a list of ten is taken as the old layout: values one to seven stay in
// place and the tenth replaces the eighth, so key set 0 ends in 10, not 8.
TEST_F(KeyConfig, LegacyTenValueListsTakePauseFromTheTenthValue) {
    Read("[Keyboard]\n0=1,2,3,4,5,6,7,8,9,10,\n[JoyStick]\n2=5,6,7,8,9,10,11,12,13,14,\n");
    EXPECT_EQ(keySets[0], (Bindings{1, 2, 3, 4, 5, 6, 7, 10}));
    EXPECT_EQ(DeviceOf(2)->buttons, (Bindings{5, 6, 7, 8, 9, 10, 11, 14}));

    // A saved version means the lists are current: the tenth value is ignored.
    Read("[Version]\nsaved=1110\n[Keyboard]\n0=1,2,3,4,5,6,7,8,9,10,\n");
    EXPECT_EQ(keySets[0], (Bindings{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Five values replace the first five bindings; 209, 201 and 207 remain from the defaults.
TEST_F(KeyConfig, AShortLineChangesOnlyItsValues) {
    Read("[Version]\nsaved=1110\n[Keyboard]\n1=44,45,46,47,48,\n");
    EXPECT_EQ(keySets[1], (Bindings{44, 45, 46, 47, 48, 209, 201, 207}));
    EXPECT_EQ(keySets[0], kDefaultKeySets[0]);
}

TEST_F(KeyConfig, DamagedFileLoadsWithDefaultsAndIsWrittenValidAgain) {
    // A number far too large for an int, followed by thousands of empty values, many more than a
    // list has room for.
    std::string longLine = "0=" + std::string(100000, '7') + "," + std::string(50000, ',');
    Read(
        "superend=99\n"  // before any section: ignored
        "[Global]\n"
        "info\n"        // no "="
        "=28\n"         // "=" in first place
        "chat=abc\n"    // not a number: 0
        "voteok=300\n"  // no such key code: unbound
        "voteng=-4\n"
        "[Mystery]\n"
        "superend=50\n"   // unknown section: ignored
        "[Keyboard]\r\n"  // a line end from another system
        "0=500,-1,99999999999999999999,x,57\r\n"
        "7=1,2,3,\n"  // no such set
        "abc=1,2,3,\n"
        "[JoyStick]\n"
        "1=32,-2,4,,\n"
        "9=1,\n" +
        longLine + "\n");
    EXPECT_EQ(hotKeys.superend, 1);
    EXPECT_EQ(hotKeys.info, 61);
    EXPECT_EQ(hotKeys.chat, 0);
    EXPECT_EQ(hotKeys.voteok, 0);
    EXPECT_EQ(hotKeys.voteng, 0);
    // 500, -1, the overflowing number and x all become 0, the unbound key; 57 is valid, and the
    // last three keep their defaults.
    EXPECT_EQ(keySets[0], (Bindings{0, 0, 0, 0, 57, 36, 37, 16}));
    EXPECT_EQ(keySets[1], kDefaultKeySets[1]);
    // Buttons run from 0 to 31 and -1 is unbound, so 32 and -2 become -1. The empty fourth value
    // reads as 0, and the rest keep their defaults.
    EXPECT_EQ(DeviceOf(1)->buttons, (Bindings{-1, -1, 4, 0, 6, 7, 4, 12}));
    EXPECT_EQ(DeviceOf(0)->buttons, (Bindings{-1, 0, 0, 0, 0, 0, 0, 0}));  // the long line
    EXPECT_EQ(DeviceOf(2)->buttons, kDefaultPadButtons);

    // Unbound actions read nothing, and what is written reads back the same.
    EXPECT_EQ(ActionState(DeviceOf(0), ActionUp), 0);
    // Taken before the file is written, so the comparison covers the whole trip through write,
    // reset and read.
    std::string first = KeyConfigText();
    ASSERT_TRUE(WriteKeyConfig(Path()));
    CreateInputDevices(0);
    ReadKeyConfig(Path());
    EXPECT_EQ(KeyConfigText(), first);
}

TEST_F(KeyConfig, MissingOrUnwritableFileKeepsTheBindings) {
    // 44 differs from the default 36, so a read that fell back to defaults would show.
    keySets[0][ActionDig] = 44;
    ReadKeyConfig((folder / "missing.ini").string());
    EXPECT_EQ(keySets[0][ActionDig], 44);

    // A file where the save folder should be.
    ASSERT_TRUE(WriteFileAtomically((folder / "save").string(), "not a folder"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteKeyConfig(Path()));
    // The error message must name the path that could not be written.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(Path()), std::string::npos);
    EXPECT_EQ(keySets[0][ActionDig], 44);
}

}  // namespace
