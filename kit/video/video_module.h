#pragma once
#include <string>
#include <vector>

#include "kit/video/video_module_api.h"
// Finding and loading the video module. The game maps FFmpeg only when a video is exported:
// linked into the program, its libraries cost every start of the game some 20 MB.

constexpr const char* kVideoModuleName = "libtarnox-video.so";
// The Debian package that installs the module; the game's own package only suggests it.
constexpr const char* kVideoModulePackage = "tarnox-video";

// Where the module is looked for, in order: beside the program (the build's runtime layout), the
// private library folder it is installed to, and that folder found from the program's when the
// installed tree was moved (folderFromProgram is relative to the program's folder).
std::vector<std::string> VideoModuleCandidates(const std::string& executableFolder,
                                               const std::string& installedFolder,
                                               const std::string& folderFromProgram);

// Loads the module from path and resolves its table; nullptr with the reason (naming the path
// and the loader's own message) in why. A module once loaded stays for the process's life.
const VideoModuleTable* LoadVideoModuleFrom(const std::string& path, std::string* why);

// The module of the running program, loaded from the first candidate that holds it, once; later
// calls give the same table (or the same failure).
const VideoModuleTable* VideoModule(std::string* why);
