/*
 * Turns the online menu's name, address and recent servers into the text of a settings file and
 * back. Loading starts from the menu's present values and replaces only what the file gives, so an
 * unread file or a missing line changes nothing. FormatOnlineSettings writes the sections and keys
 * that ParseOnlineSettings looks for, so the two have to change together.
 */
#include "client/online/online_settings.h"

#include <algorithm>

#include "client/online/online_menu.h"
#include "common/shift_jis.h"
#include "common/text_utils.h"
#include "kit/core/files.h"
#include "net/messages.h"

namespace {
constexpr const char* kLastSession = "[LastSession]";
constexpr const char* kServerList = "[ServerList]";
constexpr const char* kRecentServers = "[RecentServers]";
constexpr const char* kRecentKey = "server";

enum class Section { None, LastSession, ServerList, RecentServers };

// The place of a "serverN" key among the recent servers, or -1.
int RecentSlot(const std::string& key) {
    const std::string prefix = kRecentKey;
    // Exactly one digit is accepted: server1 gives slot 0, while server0 and server10 give -1.
    if (key.size() != prefix.size() + 1 || key.compare(0, prefix.size(), prefix) != 0) return -1;
    const int number = key.back() - '0';
    return number >= 1 && number <= kRecentServerCount ? number - 1 : -1;
}

// Closes gaps and drops later duplicates but keeps the order: slots A, empty, A, B give A, B.
std::vector<std::string> UsableRecent(const std::vector<std::string>& bySlot) {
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
    // Going to the wire form and back leaves just the part of the name that survives sending.
    return NameFromWire(NameToWire(name));
}

// An address as its field holds it; a longer one would be kept and written back for ever.
std::string FittedAddress(const std::string& address) {
    // The limit counts Shift-JIS bytes, so the cut is made in that encoding and the result turned
    // back into UTF-8.
    return ShiftJisToUtf8(CutShiftJis(Utf8ToShiftJis(address), kAddressFieldBytes));
}

std::string FolderOf(const std::string& path) {
    // save/online.ini gives save; a bare file name gives the current folder.
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

OnlineSettings ParseOnlineSettings(const std::string& text, OnlineSettings defaults) {
    OnlineSettings settings = std::move(defaults);
    Section section = Section::None;
    std::vector<std::string> recentBySlot(kRecentServerCount);
    bool recentRead = false;
    for (std::string line : Split(text, "\n")) {
        // With a Windows line end left on, the exact comparisons with the section names would
        // fail.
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
        std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        std::string key = line.substr(0, equals);
        // Only the first equals sign splits the line, so a value may contain more of them.
        std::string value = line.substr(equals + 1);
        if (section == Section::RecentServers && RecentSlot(key) >= 0) {
            recentBySlot[RecentSlot(key)] = value;
            recentRead = true;
        }
        if (section != Section::LastSession) continue;
        if (key == "name") settings.name = FittedName(value);
        if (key == "connect") settings.address = FittedAddress(value);
    }
    // The slots are gathered first because the lines may come in any order. Without a single
    // serverN line the defaults stay; with such lines all empty, the list becomes empty.
    if (recentRead) settings.recent = UsableRecent(recentBySlot);
    return settings;
}

std::string FormatOnlineSettings(const OnlineSettings& settings) {
    std::string text = std::string(kLastSession) + "\nname=" + settings.name +
                       "\nconnect=" + settings.address + "\n\n" + kServerList + "\n\n" +
                       kRecentServers + "\n";
    for (std::size_t i = 0; i < settings.recent.size() && i < kRecentServerCount; ++i)
        text += kRecentKey + std::to_string(i + 1) + "=" + settings.recent[i] + "\n";
    return text + "\n";
}

void LoadOnlineSettings(const std::string& path) {
    // Done before the read, so that the folder is made even when there is no file yet.
    MakeFolder(FolderOf(path));
    std::string text;
    if (!ReadSettingsFile(path, &text)) return;
    OnlineSettings settings = ParseOnlineSettings(
        text, {onlineMenu.nameText, onlineMenu.addressText, onlineMenu.recentServers});
    onlineMenu.nameText = settings.name;
    onlineMenu.addressText = settings.address;
    onlineMenu.recentServers = settings.recent;
}

bool SaveOnlineSettings(const std::string& path) {
    return SaveSettingsFile(path,
                            FormatOnlineSettings({onlineMenu.nameText, onlineMenu.addressText,
                                                  onlineMenu.recentServers}),
                            "オンライン設定を保存できない: ");
}
