/*
 * Finds a log name not yet in use by counting up a suffix before the extension.
 */
#include "common/log_file_name.h"

#include <filesystem>
#include <system_error>

namespace {
bool Taken(const std::string& path) {
    std::error_code error;
    // A failed check counts as taken, so another name is tried.
    return std::filesystem::exists(path, error) || error;
}
}  // namespace

std::string UnusedLogFileName(const std::string& path) {
    if (!Taken(path)) return path;
    const std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    // A dot inside a folder's name is no extension: "logs.d/run" becomes "logs.d/run-2".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    std::string candidate;
    for (int number = 2; number <= kLogFileNameTries; ++number) {
        candidate = path.substr(0, dot) + "-" + std::to_string(number) + path.substr(dot);
        if (!Taken(candidate)) break;
    }
    return candidate;
}
