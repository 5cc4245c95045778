// Settings files that are not files: FIFOs, devices, folders and huge files are refused without
// blocking; temporaries of a killed writer are removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/core/files.h"
#include "kit/core/write_failures.h"

namespace {

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarnox_files_XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const std::string& name) { return folder + "/" + name; }
    void Write(const std::string& name, const std::string& contents) {
        std::ofstream(Path(name), std::ios::binary) << contents;
    }
    std::string folder;
};

TEST_F(SettingsFile, OnlyRegularFilesWithinTheLimitAreRead) {
    Write("small.ini", "[Configs]\nport=7000\n");
    Write("huge.ini", std::string(kMaxSettingsFileBytes + 1, 'x'));
    Write("limit.ini", std::string(kMaxSettingsFileBytes, 'x'));
    ASSERT_EQ(mkfifo(Path("fifo.ini").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", Path("zero.ini"));
    std::filesystem::create_symlink(Path("small.ini"), Path("link.ini"));
    std::filesystem::create_directory(Path("folder.ini"));
    struct Case {
        const char* name;
        ReadOutcome outcome;
        std::size_t size;
    };
    const Case cases[] = {
        {"small.ini", ReadOutcome::Read, 20},
        {"link.ini", ReadOutcome::Read, 20},
        {"limit.ini", ReadOutcome::Read, kMaxSettingsFileBytes},
        {"missing.ini", ReadOutcome::Missing, 0},
        {"huge.ini", ReadOutcome::Refused, 0},
        {"fifo.ini", ReadOutcome::Refused, 0},
        {"zero.ini", ReadOutcome::Refused, 0},
        {"folder.ini", ReadOutcome::Refused, 0},
    };
    for (const Case& c : cases) {
        std::string contents, why;
        EXPECT_EQ(ReadRegularFile(Path(c.name), kMaxSettingsFileBytes, &contents, &why), c.outcome)
            << c.name;
        EXPECT_EQ(contents.size(), c.size) << c.name;
        EXPECT_EQ(why.empty(), c.outcome != ReadOutcome::Refused) << c.name << ": " << why;
    }
    std::string contents;
    EXPECT_FALSE(ReadSettingsFile(Path("fifo.ini"), &contents));
    EXPECT_TRUE(ReadSettingsFile(Path("small.ini"), &contents));
}

// A regular file may be longer than its size said when it was opened (the system's own files
// report none): it is read whole all the same, and still refused beyond the limit.
TEST_F(SettingsFile, AFileLongerThanItsReportedSizeIsReadWholeWithinTheLimit) {
    const std::string status = "/proc/self/status";
    std::string contents, why;
    ASSERT_EQ(ReadRegularFile(status, kMaxSettingsFileBytes, &contents, &why), ReadOutcome::Read)
        << why;
    EXPECT_TRUE(contents.starts_with("Name:")) << contents;
    EXPECT_NE(contents.find("\nVmHWM:"), std::string::npos);
    std::string cut;
    EXPECT_EQ(ReadRegularFile(status, 16, &cut, &why), ReadOutcome::Refused);
    EXPECT_TRUE(cut.empty());
    EXPECT_EQ(why, "larger than 16 bytes");
}

TEST_F(SettingsFile, TemporariesOfWritersThatAreGoneAreRemoved) {
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string dead = ".tmp" + std::to_string(gone);
    const std::string alive = ".tmp" + std::to_string(getppid());
    const std::string own = ".tmp" + std::to_string(getpid());
    const std::vector<std::string> names = {
        "online.ini" + dead, "keyconf.ini" + own, "server_config.ini" + alive,
        "notes.tmp",         "notes.tmpx1",       "online.ini"};
    for (const std::string& name : names) Write(name, "x");
    EXPECT_EQ(RemoveStaleTemporaries(folder), 2);
    EXPECT_FALSE(std::filesystem::exists(Path("online.ini" + dead)));
    for (const std::string& kept : {names[2], names[3], names[4], names[5]})
        EXPECT_TRUE(std::filesystem::exists(Path(kept))) << kept;
}

}  // namespace

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// A settings file may hold a password hash: a new one is the owner's alone, one that is replaced
// keeps the mode it was given, and the temporary never follows a link planted in its place.
TEST_F(SettingsFile, NewFilesAreTheOwnersAloneAndTheTemporaryFollowsNoLink) {
    ASSERT_TRUE(WriteFileAtomically(Path("new.ini"), "a=1\n"));
    EXPECT_EQ(ModeOf(Path("new.ini")), 0600u);

    Write("shared.ini", "a=1\n");
    ASSERT_EQ(chmod(Path("shared.ini").c_str(), 0644), 0);
    ASSERT_TRUE(WriteFileAtomically(Path("shared.ini"), "a=2\n"));
    EXPECT_EQ(ModeOf(Path("shared.ini")), 0644u);

    Write("victim", "untouched");
    const std::string temporary = Path("linked.ini") + ".tmp" + std::to_string(getpid());
    std::filesystem::create_symlink(Path("victim"), temporary);
    ASSERT_TRUE(WriteFileAtomically(Path("linked.ini"), "a=3\n"));
    std::string contents;
    ASSERT_TRUE(ReadSettingsFile(Path("victim"), &contents));
    EXPECT_EQ(contents, "untouched");
    ASSERT_TRUE(ReadSettingsFile(Path("linked.ini"), &contents));
    EXPECT_EQ(contents, "a=3\n");
    EXPECT_FALSE(std::filesystem::is_symlink(Path("linked.ini")));
}

// A file made to be shared (a video) is as readable as the umask allows, under any umask; one it
// replaces keeps its mode all the same.
TEST_F(SettingsFile, SharedFilesFollowTheUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        SCOPED_TRACE(mask);
        const mode_t before = umask(mask);
        const std::string path = Path("video" + std::to_string(mask) + ".mp4");
        const bool written = WriteFileAtomically(path, "");
        std::filesystem::remove(path);
        const bool shared = ReplaceFileAtomically(
            path, [](int) { return true; }, NewFileAccess::ByUmask);
        umask(before);
        ASSERT_TRUE(written && shared);
        EXPECT_EQ(ModeOf(path), 0666u & ~mask);
    }
    Write("kept.mp4", "old");
    ASSERT_EQ(chmod(Path("kept.mp4").c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFileAtomically(
        Path("kept.mp4"), [](int) { return true; }, NewFileAccess::ByUmask));
    EXPECT_EQ(ModeOf(Path("kept.mp4")), 0640u);
}

}  // namespace

namespace {

std::string Contents(const std::string& path) {
    std::string contents;
    ReadWholeFile(path, &contents);
    return contents;
}

// Settings kept with one's dotfiles elsewhere are a link in the save folder: a save writes the
// file the link names (through a chain of links, relative or absolute, even one not there yet),
// and the link stays.
TEST_F(SettingsFile, ASaveWritesThroughALinkToItsTarget) {
    std::filesystem::create_directory(Path("dotfiles"));
    Write("dotfiles/real.ini", "a=1\n");
    ASSERT_EQ(chmod(Path("dotfiles/real.ini").c_str(), 0644), 0);
    std::filesystem::create_symlink("dotfiles/real.ini", Path("relative.ini"));
    std::filesystem::create_symlink(Path("relative.ini"), Path("chained.ini"));
    std::filesystem::create_symlink(Path("dotfiles/later.ini"), Path("dangling.ini"));
    const struct {
        const char* link;
        const char* target;
    } cases[] = {
        {"relative.ini", "dotfiles/real.ini"},
        {"chained.ini", "dotfiles/real.ini"},
        {"dangling.ini", "dotfiles/later.ini"},
    };
    for (const auto& c : cases) {
        const std::string contents = std::string("saved through ") + c.link + "\n";
        ASSERT_TRUE(WriteFileAtomically(Path(c.link), contents)) << c.link;
        EXPECT_TRUE(std::filesystem::is_symlink(Path(c.link))) << c.link;
        EXPECT_EQ(Contents(Path(c.target)), contents) << c.link;
    }
    EXPECT_EQ(ModeOf(Path("dotfiles/real.ini")), 0644u);
    EXPECT_EQ(ListFolder(Path("dotfiles"), "*.tmp*").size(), 0u);
}

// Links that go round in a circle are no file to write: the save fails, and says so.
TEST_F(SettingsFile, ALinkCircleIsRefusedAndReported) {
    std::filesystem::create_symlink(Path("b.ini"), Path("a.ini"));
    std::filesystem::create_symlink(Path("a.ini"), Path("b.ini"));
    std::string reported;
    while (TakeWriteFailure(&reported)) {
    }
    EXPECT_FALSE(WriteFileAtomically(Path("a.ini"), "a=1\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(Path("a.ini")));
    ASSERT_TRUE(TakeWriteFailure(&reported));
    EXPECT_EQ(reported, Path("a.ini"));
}

// Every failed save waits, oldest first, for the program to show it; only the latest few wait.
TEST_F(SettingsFile, FailedSavesWaitToBeShownOldestFirst) {
    std::string reported;
    while (TakeWriteFailure(&reported)) {
    }
    const std::string noFolder = Path("missing/settings.ini");
    Write("settings.ini", "a file where a folder would be made\n");
    EXPECT_FALSE(WriteFileAtomically(noFolder, "a=1\n"));
    EXPECT_FALSE(SaveSettingsFile(Path("settings.ini/keys.ini"), "a=1\n", "not saved: "));
    ASSERT_TRUE(TakeWriteFailure(&reported));
    EXPECT_EQ(reported, noFolder);
    ASSERT_TRUE(TakeWriteFailure(&reported));
    EXPECT_EQ(reported, Path("settings.ini/keys.ini"));
    EXPECT_FALSE(TakeWriteFailure(&reported));

    for (std::size_t i = 0; i < kMaxWriteFailures + 3; ++i)
        EXPECT_FALSE(WriteFileAtomically(Path("missing/" + std::to_string(i)), ""));
    std::size_t waiting = 0;
    while (TakeWriteFailure(&reported)) ++waiting;
    EXPECT_EQ(waiting, kMaxWriteFailures);
    EXPECT_EQ(reported, Path("missing/" + std::to_string(kMaxWriteFailures + 2)));
}

}  // namespace
