#pragma once
#include <string>

// Release numbers shown in the window title, the version corner and the server's log.
constexpr int kVersionNumbers[4] = {1, 1, 1, 0};
std::string VersionString();
// "Tarnox 1.1.1.0": what --version prints, for both programs.
std::string VersionLine();
