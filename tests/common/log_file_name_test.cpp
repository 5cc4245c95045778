// Names for new log files: never one that exists.
#include "common/log_file_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks that UnusedLogFileName returns a free path unchanged and otherwise puts -2, -3 and so on
// before the extension. The taken names are real files in a scratch folder, and each server case
// has its own number so that files left by one case cannot affect the next. With -3 taken but -2
// free, the answer is -2: the first gap counts, not the highest number plus one.
TEST(UnusedLogFileName, TakesTheNextFreeNumberBeforeTheExtension) {
    const fs::path folder =
        fs::temp_directory_path() / ("tarnox_log_names_" + std::to_string(getpid()));
    fs::remove_all(folder);
    // The dot in this folder's name must not pass for the start of an extension when the file
    // inside has none.
    fs::create_directories(folder / "d.ir");
    const std::string dir = folder.string();
    struct Case {
        std::string path;
        std::vector<std::string> existing;
        std::string expected;
    } cases[] = {
        {dir + "/server_1.log", {}, dir + "/server_1.log"},
        {dir + "/server_2.log", {"server_2.log"}, dir + "/server_2-2.log"},
        {dir + "/server_3.log", {"server_3.log", "server_3-2.log"}, dir + "/server_3-3.log"},
        {dir + "/server_4.log", {"server_4.log", "server_4-3.log"}, dir + "/server_4-2.log"},
        {dir + "/d.ir/plain", {"d.ir/plain"}, dir + "/d.ir/plain-2"},  // no extension
        {dir + "/d.ir", {}, dir + "/d-2.ir"},                          // a folder is in the way
    };
    for (const Case& c : cases) {
        for (const std::string& name : c.existing) std::ofstream(folder / name) << "old";
        EXPECT_EQ(UnusedLogFileName(c.path), c.expected) << c.path;
    }
    // Every name taken: the last one tried, which the log then appends to.
    const std::string full = dir + "/full.log";
    std::ofstream(full) << "old";
    // The plain name counts as the first try, so the numbers start at 2.
    for (int number = 2; number <= kLogFileNameTries; ++number)
        std::ofstream(dir + "/full-" + std::to_string(number) + ".log") << "old";
    EXPECT_EQ(UnusedLogFileName(full), dir + "/full-" + std::to_string(kLogFileNameTries) + ".log");
    fs::remove_all(folder);
}

}  // namespace
