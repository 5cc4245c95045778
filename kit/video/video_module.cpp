/*
 * Finds the video module on disk, loads it with dlopen and hands out its function table.
 * VideoModule builds the candidate paths, loads the first one that exists as a file and keeps the
 * outcome, table or failure text, for the rest of the process. LoadVideoModuleFrom does the
 * loading and refuses a table of another version before any of its functions can be called.
 */
#include "kit/video/video_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

#include "kit/core/files.h"
#include "kit/core/folders.h"

#ifndef TARNOX_INSTALLED_MODULE_FOLDER
#define TARNOX_INSTALLED_MODULE_FOLDER ""
#endif
#ifndef TARNOX_MODULE_FOLDER_FROM_PROGRAM
#define TARNOX_MODULE_FOLDER_FROM_PROGRAM ""
#endif

namespace {

bool IsAbsolute(const std::string& path) {
    return std::filesystem::path(path).is_absolute();
}

// dlerror clears its message as it returns it, so this must be called once per failure and before
// another loader call replaces the text.
std::string LoaderMessage() {
    const char* message = dlerror();
    return message ? message : "unknown reason";
}

}  // namespace

std::vector<std::string> VideoModuleCandidates(const std::string& executableFolder,
                                               const std::string& installedFolder,
                                               const std::string& folderFromProgram) {
    std::vector<std::string> candidates;
    // With the program in /opt/t/bin and "../lib/t" as the relative folder, the candidate
    // normalises to /opt/t/lib/t plus the module's name. In a tree that was not moved this can
    // equal the installed folder's path, and the duplicate is dropped below.
    const std::string moved = IsAbsolute(executableFolder) && !folderFromProgram.empty()
                                  ? executableFolder + "/" + folderFromProgram
                                  : "";
    for (const std::string& folder : {executableFolder, installedFolder, moved}) {
        if (!IsAbsolute(folder)) continue;
        const std::string path =
            (std::filesystem::path(folder) / kVideoModuleName).lexically_normal().string();
        bool seen = false;
        for (const std::string& earlier : candidates) seen = seen || earlier == path;
        if (!seen) candidates.push_back(path);
    }
    return candidates;
}

const VideoModuleTable* LoadVideoModuleFrom(const std::string& path, std::string* why) {
    // RTLD_LOCAL: the module's FFmpeg stays out of the symbols the rest of the game resolves.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        *why = "the video module " + path + " could not be loaded: " + LoaderMessage();
        return nullptr;
    }
    // Discards any older loader message, so that a failed lookup reports its own.
    dlerror();
    auto entry = reinterpret_cast<VideoModuleEntry>(dlsym(library, kVideoModuleEntry));
    const VideoModuleTable* table = entry ? entry() : nullptr;
    if (!table) {
        *why = "the video module " + path + " has no " + kVideoModuleEntry + ": " + LoaderMessage();
        dlclose(library);
        return nullptr;
    }
    if (table->version != kVideoModuleVersion) {
        *why = "the video module " + path + " is of another build (version " +
               std::to_string(table->version) + ", this program needs " +
               std::to_string(kVideoModuleVersion) + ")";
        // Closing comes after the message is built, because the table with its version lies in the
        // library's own memory.
        dlclose(library);
        return nullptr;
    }
    // The library handle is left open on success: the table and the functions it points to live in
    // the library.
    return table;
}

const VideoModuleTable* VideoModule(std::string* why) {
    static std::once_flag loaded;
    static const VideoModuleTable* table = nullptr;
    static std::string failure;
    // Concurrent first callers wait here until the search is over; afterwards table and failure
    // are only read, so they need no lock.
    std::call_once(loaded, [] {
        const std::vector<std::string> candidates = VideoModuleCandidates(
            CurrentFolderFacts().executableFolder, TARNOX_INSTALLED_MODULE_FOLDER,
            TARNOX_MODULE_FOLDER_FROM_PROGRAM);
        // The first place that holds the module decides: a module there that does not load is
        // reported as it is, not hidden behind a search further on.
        for (const std::string& path : candidates) {
            if (IsFile(path)) {
                table = LoadVideoModuleFrom(path, &failure);
                return;
            }
        }
        std::string tried;
        for (const std::string& path : candidates) tried += (tried.empty() ? "" : ", ") + path;
        failure =
            std::string("the video module ") + kVideoModuleName + " was not found (looked for " +
            (tried.empty() ? std::string("no place: the program's folder is unknown") : tried) +
            ")";
        // The loader's own words for the first place, as it would have said them.
        if (!candidates.empty()) {
            // This load serves only to obtain the loader's message, so a library that does open is
            // closed again and table stays null.
            void* library = dlopen(candidates.front().c_str(), RTLD_NOW | RTLD_LOCAL);
            if (library) {
                dlclose(library);
            } else {
                failure += ": " + LoaderMessage();
            }
        }
        failure += std::string("; it comes with the package ") + kVideoModulePackage;
    });
    if (!table) *why = failure;
    return table;
}
