#pragma once
#include <string>
#include <vector>

#include "kit/core/folders.h"
// save/online.ini: the player name and the server address of the last session, and the servers
// joined lately and the favourites, kept between runs. Read once at start-up into the online
// menu, written as soon as any of them changes (a crash or a kill loses nothing) and at exit.

inline std::string OnlineSettingsPath() {
    return SaveFolder() + "/online.ini";
}

struct OnlineSettings {
    std::string name;                     // empty: the player joins as "Nameless " and a number
    std::string address = "localhost";    // a host, optionally followed by ":" and a port
    std::vector<std::string> recent;      // newest first; a file without them has none
    std::vector<std::string> favourites;  // in the order they were chosen
};

// Reads the [LastSession] section's name= and connect= lines and the [RecentServers] section's
// server1= .. server8= lines (in number order; an empty address, a duplicate or one longer than
// the address field is skipped), and the [FavouriteServers] section's server1= .. server16= lines
// alike; every other line is ignored. A name longer than a name may be is
// cut to 16 Shift-JIS bytes at a character boundary.
OnlineSettings ParseOnlineSettings(const std::string& text, OnlineSettings defaults = {});
// The whole file: the last session, an empty server list, the recent servers, then the
// favourites when there are any (older clients skip that section).
std::string FormatOnlineSettings(const OnlineSettings& settings);

// Start-up and exit: the online menu's name, address and servers from and to the file. A missing
// or unreadable file keeps them as they are.
void LoadOnlineSettings(const std::string& path = OnlineSettingsPath());
bool SaveOnlineSettings(const std::string& path = OnlineSettingsPath());
// Every frame: saves the file when the menu's name, address or servers differ from what was
// last read or saved (a failed save is tried again at the next change, or at exit).
void SaveOnlineSettingsWhenChanged(const std::string& path = OnlineSettingsPath());
