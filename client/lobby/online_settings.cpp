/*
 * Turns the online menu's name, address and server lists into the text of an ini file and back.
 * Loading parses the file over the menu's current values, so whatever the file lacks stays as it
 * was. Saving formats the menu's values and remembers the result in savedText, which both loading
 * and saving set. The per-frame check formats the menu again and writes only when the text differs
 * from savedText, so no setter in the menu has to report a change.
 */
#include "client/lobby/online_settings.h"

#include <algorithm>

#include "client/lobby/online_menu.h"
#include "common/shift_jis.h"
#include "common/text_utils.h"
#include "kit/core/files.h"
#include "net/messages.h"

namespace {
constexpr const char* kLastSession = "[LastSession]";
constexpr const char* kServerList = "[ServerList]";
constexpr const char* kRecentServers = "[RecentServers]";
// Written after the sections older clients know, which they skip.
constexpr const char* kFavouriteServers = "[FavouriteServers]";
constexpr const char* kServerKey = "server";

// The section the reader is in; None holds until the first known header. ServerList has no keys
// that are read, but must be recognised so that lines under it are not taken for those of the
// section before.
enum class Section { None, LastSession, ServerList, RecentServers, FavouriteServers };

// The place of a "serverN" key (N from 1 to count, without leading zeros) in its list, or -1.
int ServerSlot(const std::string& key, int count) {
    // With a count of 8, "server3" gives 2, while "server9", "server03" and "server" give -1.
    const std::string prefix = kServerKey;
    if (key.compare(0, prefix.size(), prefix) != 0) return -1;
    const std::string digits = key.substr(prefix.size());
    // At most two digits, so the number stays below 100 and cannot overflow however long the key
    // is.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return -1;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number <= count ? number - 1 : -1;
}

// The addresses of a list in number order, without empty, duplicate or overlong ones.
std::vector<std::string> UsableServers(const std::vector<std::string>& bySlot) {
    // The lowest number wins among duplicates, and gaps close: with only server1 and server4
    // filled, the second becomes index 1 and is written back as server2.
    std::vector<std::string> recent;
    for (const std::string& address : bySlot) {
        const bool usable = !address.empty() && address.size() <= kAddressFieldBytes &&
                            std::find(recent.begin(), recent.end(), address) == recent.end();
        if (usable) recent.push_back(address);
    }
    return recent;
}

// A name as every message can carry it.
std::string FittedName(const std::string& name) {
    return NameFromWire(NameToWire(name));
}

// An address as its field holds it; a longer one would be kept and written back for ever.
std::string FittedAddress(const std::string& address) {
    // The limit counts Shift-JIS bytes, so the cut is made in that encoding and the result turned
    // back to UTF-8.
    return ShiftJisToUtf8(CutShiftJis(Utf8ToShiftJis(address), kAddressFieldBytes));
}

// "save/online.ini" gives "save"; a bare file name gives ".", the current folder.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

OnlineSettings ParseOnlineSettings(const std::string& text, OnlineSettings defaults) {
    OnlineSettings settings = std::move(defaults);
    Section section = Section::None;
    // One place for each allowed number, so the lines may stand in any order and a repeated number
    // keeps its last value.
    std::vector<std::string> recentBySlot(kRecentServerCount);
    std::vector<std::string> favouritesBySlot(kFavouriteServerCount);
    // Set by any valid serverN line, even one with an empty value. Without such a line the list
    // from the defaults stays; with only empty ones the list becomes empty.
    bool recentRead = false;
    bool favouritesRead = false;
    for (std::string line : Split(text, "\n")) {
        // Split at "\n", a file with Windows line ends leaves "\r" on each line, and no header
        // would compare equal.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == kLastSession) {
            section = Section::LastSession;
            continue;
        }
        if (line == kServerList) {
            section = Section::ServerList;
            continue;
        }
        if (line == kRecentServers) {
            section = Section::RecentServers;
            continue;
        }
        if (line == kFavouriteServers) {
            section = Section::FavouriteServers;
            continue;
        }
        // The first "=" divides the line, so a value may itself contain one. A line without a key
        // is skipped.
        std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        if (section == Section::RecentServers && ServerSlot(key, kRecentServerCount) >= 0) {
            recentBySlot[ServerSlot(key, kRecentServerCount)] = value;
            recentRead = true;
        }
        if (section == Section::FavouriteServers && ServerSlot(key, kFavouriteServerCount) >= 0) {
            favouritesBySlot[ServerSlot(key, kFavouriteServerCount)] = value;
            favouritesRead = true;
        }
        // The server sections are done with above; name and connect count only under
        // [LastSession].
        if (section != Section::LastSession) continue;
        if (key == "name") settings.name = FittedName(value);
        if (key == "connect") settings.address = FittedAddress(value);
    }
    if (recentRead) settings.recent = UsableServers(recentBySlot);
    if (favouritesRead) settings.favourites = UsableServers(favouritesBySlot);
    return settings;
}

std::string FormatOnlineSettings(const OnlineSettings& settings) {
    std::string text = std::string(kLastSession) + "\nname=" + settings.name +
                       "\nconnect=" + settings.address + "\n\n" + kServerList + "\n\n" +
                       kRecentServers + "\n";
    // Numbers start at 1, as ServerSlot expects, and stop at the count it accepts, so that every
    // line written can be read again.
    for (std::size_t i = 0; i < settings.recent.size() && i < kRecentServerCount; ++i)
        text += kServerKey + std::to_string(i + 1) + "=" + settings.recent[i] + "\n";
    if (settings.favourites.empty()) return text + "\n";
    text += std::string("\n") + kFavouriteServers + "\n";
    for (std::size_t i = 0; i < settings.favourites.size() && i < kFavouriteServerCount; ++i)
        text += kServerKey + std::to_string(i + 1) + "=" + settings.favourites[i] + "\n";
    return text + "\n";
}

namespace {
// The file's contents as last read or written (or tried): a change from them is saved at once.
std::string savedText;

// The values are matched to OnlineSettings by position. Two are strings and two are vectors, so a
// swapped pair would still compile: keep the order of the struct's fields.
OnlineSettings MenuSettings() {
    return {onlineMenu.nameText, onlineMenu.addressText, onlineMenu.recentServers,
            onlineMenu.favouriteServers};
}
}  // namespace

void LoadOnlineSettings(const std::string& path) {
    // Made before reading, so that a first run has a folder to save into later.
    MakeFolder(FolderOf(path));
    std::string text;
    if (ReadSettingsFile(path, &text)) {
        OnlineSettings settings = ParseOnlineSettings(text, MenuSettings());
        onlineMenu.nameText = settings.name;
        onlineMenu.addressText = settings.address;
        onlineMenu.recentServers = settings.recent;
        onlineMenu.favouriteServers = settings.favourites;
    }
    // Taken from the menu and not from the text read: a file that was missing, or differs only in
    // layout or in dropped entries, is not rewritten until the player changes something.
    savedText = FormatOnlineSettings(MenuSettings());
}

bool SaveOnlineSettings(const std::string& path) {
    // Set before the write and whatever its outcome, which is what keeps a failing save from being
    // repeated each frame.
    savedText = FormatOnlineSettings(MenuSettings());
    return SaveSettingsFile(path, savedText, "オンライン設定を保存できない: ");
}

void SaveOnlineSettingsWhenChanged(const std::string& path) {
    // Tried once per change: a failing save is shown once, not every frame.
    if (FormatOnlineSettings(MenuSettings()) != savedText) SaveOnlineSettings(path);
}
