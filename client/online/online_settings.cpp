#include "client/online/online_settings.h"

#include "client/online/online_menu.h"
#include "common/shift_jis.h"
#include "common/text_utils.h"
#include "kit/core/error_log.h"
#include "kit/core/files.h"
#include "net/messages.h"

namespace {
constexpr const char* kLastSession = "[LastSession]";
constexpr const char* kServerList = "[ServerList]";

enum class Section { None, LastSession, ServerList };

// A name as every message can carry it.
std::string FittedName(const std::string& name) {
    return NameFromWire(NameToWire(name));
}

// An address as its field holds it; a longer one would be kept and written back for ever.
std::string FittedAddress(const std::string& address) {
    return ShiftJisToUtf8(CutShiftJis(Utf8ToShiftJis(address), kAddressFieldBytes));
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

OnlineSettings ParseOnlineSettings(const std::string& text, OnlineSettings defaults) {
    OnlineSettings settings = std::move(defaults);
    Section section = Section::None;
    for (std::string line : Split(text, "\n")) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == kLastSession) {
            section = Section::LastSession;
            continue;
        }
        if (line == kServerList) {
            section = Section::ServerList;
            continue;
        }
        std::size_t equals = line.find('=');
        if (section != Section::LastSession || equals == std::string::npos || equals == 0) continue;
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        if (key == "name") settings.name = FittedName(value);
        if (key == "connect") settings.address = FittedAddress(value);
    }
    return settings;
}

std::string FormatOnlineSettings(const OnlineSettings& settings) {
    return std::string(kLastSession) + "\nname=" + settings.name + "\nconnect=" + settings.address +
           "\n\n" + kServerList + "\n\n";
}

void LoadOnlineSettings(const std::string& path) {
    MakeFolder(FolderOf(path));
    std::string text;
    if (!ReadSettingsFile(path, &text)) return;
    OnlineSettings settings =
        ParseOnlineSettings(text, {onlineMenu.nameText, onlineMenu.addressText});
    onlineMenu.nameText = settings.name;
    onlineMenu.addressText = settings.address;
}

bool SaveOnlineSettings(const std::string& path) {
    MakeFolder(FolderOf(path));
    if (WriteFileAtomically(path,
                            FormatOnlineSettings({onlineMenu.nameText, onlineMenu.addressText})))
        return true;
    ErrorLogAdd("オンライン設定を保存できない: " + path);
    return false;
}
