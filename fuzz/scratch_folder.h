#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
// The fuzz targets run in a scratch folder of their own (the programs write save/ and log/
// beside themselves), removed when the target exits normally.

inline std::filesystem::path& ScratchFolder() {
    static std::filesystem::path folder;
    return folder;
}

inline void EnterScratchFolder(const std::string& target) {
    ScratchFolder() = std::filesystem::temp_directory_path() /
                      ("tarnox_fuzz_" + target + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(ScratchFolder());
    std::filesystem::current_path(ScratchFolder());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(ScratchFolder(), ignored);
    });
}

// Empties a sub-folder the code under test keeps appending to (the logs), so that a long run
// does not fill the disk.
inline void ClearScratch(const std::string& sub) {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder() / sub, ignored);
}

// A finding that is not a crash: a broken invariant.
#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)
