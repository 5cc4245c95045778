#pragma once
#include <string>

#include "kit/core/folders.h"
// save/online.ini: the player name and the server address of the last session, kept between
// runs. Read once at start-up into the online menu's two texts, written once at exit.

inline std::string OnlineSettingsPath() {
    return SaveFolder() + "/online.ini";
}

struct OnlineSettings {
    std::string name;                   // empty: the player joins as "Nameless " and a number
    std::string address = "localhost";  // a host, optionally followed by ":" and a port
};

// Reads the [LastSession] section's name= and connect= lines; every other line is ignored. A
// name longer than a name may be is cut to 16 Shift-JIS bytes at a character boundary.
OnlineSettings ParseOnlineSettings(const std::string& text, OnlineSettings defaults = {});
// The whole file: the last session, then an empty server list.
std::string FormatOnlineSettings(const OnlineSettings& settings);

// Start-up and exit: the online menu's name and address texts from and to the file. A missing or
// unreadable file keeps the texts as they are.
void LoadOnlineSettings(const std::string& path = OnlineSettingsPath());
bool SaveOnlineSettings(const std::string& path = OnlineSettingsPath());
