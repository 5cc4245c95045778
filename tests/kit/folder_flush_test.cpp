// A save reaches the disk whole: the new file is flushedPaths, and after the rename so is the
// folder that holds its new entry (else a crash may bring back the old file, or none). The flushes
// are watched by a stand-in for the system's fsync that notes what it flushedPaths and then flushes
// it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/core/files.h"

namespace {
std::vector<std::string> flushedPaths;
}  // namespace

extern "C" int fsync(int descriptor) {
    using Fsync = int (*)(int);
    static const auto systemFsync = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    if (readlink(link.c_str(), path, sizeof path - 1) > 0) flushedPaths.push_back(path);
    return systemFsync(descriptor);
}

namespace {

TEST(FolderFlush, ASaveFlushesTheFileAndThenItsFolder) {
    char pattern[] = "/tmp/tarnox_flush_XXXXXX";
    const std::string folder = std::filesystem::canonical(mkdtemp(pattern)).string();
    std::filesystem::create_directory(folder + "/target");
    std::filesystem::create_symlink("target/settings.ini", folder + "/settings.ini");
    flushedPaths.clear();
    ASSERT_TRUE(WriteFileAtomically(folder + "/settings.ini", "a=1\n"));
    ASSERT_EQ(flushedPaths.size(), 2u);
    EXPECT_NE(flushedPaths[0].find(folder + "/target/settings.ini.tmp"), std::string::npos)
        << flushedPaths[0];
    // The folder the renamed entry is in: the link's target's.
    EXPECT_EQ(flushedPaths[1], folder + "/target");
    std::filesystem::remove_all(folder);
}

}  // namespace
