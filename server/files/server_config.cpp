/*
 * Keeps the server's one settings object, loads it from its file and writes it back as text.
 * EnsureConfig creates and loads it, and a later call rereads the file only on request; Config
 * creates it with defaults if it does not exist yet. The player limit in force is held apart from
 * the settings, so SetMaxPlayers can change it without touching what SaveConfig writes.
 */
#include "server/files/server_config.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "common/language_choice.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/core/error_log.h"
#include "kit/core/files.h"
#include "net/protocol.h"
#include "server/files/server_log.h"

namespace {
constexpr int kSectionNone = 0;
constexpr int kSectionVersion = 1;
constexpr int kSectionConfigs = 2;

std::optional<ServerConfig> config;
int maxPlayers = kSlotCount;

// The file stores the difficulty plus one; the sums are taken wide so that no value overflows.
int DifficultyFromFile(int value) {
    // The file's 3 is difficulty 2; INT_MIN would fall one below the range of int and is held at
    // INT_MIN.
    return static_cast<int>(std::max<long long>(value - 1LL, INT_MIN));
}
long long DifficultyToFile(int difficulty) {
    return difficulty + 1LL;
}

bool LoadConfig(ServerConfig& into) {
    // These two are reset because the text may lack them; the other fields keep their earlier
    // value when their key is missing, also on a reload.
    into.saved = 0;
    into.kickbanRead = false;
    std::string text;
    if (!ReadSettingsFile(into.path, &text)) return false;
    ApplyConfigText(text, into);
    return true;
}
}  // namespace

void ApplyConfigText(const std::string& text, ServerConfig& config) {
    // Keys count only after their section's header, so one above the first header is ignored. When
    // a key repeats, the last one wins.
    int section = kSectionNone;
    for (std::string line : Split(text, "\n")) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t equals = line.find('=');
        if (equals != std::string::npos && equals > 0) {
            std::string key = line.substr(0, equals);
            int value = TextToInt(line.substr(equals + 1));
            if (section == kSectionVersion && key == "saved") config.saved = value;
            if (section == kSectionConfigs && key == "port") config.port = value;
            if (section == kSectionConfigs && key == "difficult")
                config.difficulty = DifficultyFromFile(value);
            if (section == kSectionConfigs && key == "maxplayer") config.maxplayer = value;
            if (section == kSectionConfigs && key == "kickban") {
                config.kickban = value;
                config.kickbanRead = true;
            }
            if (section == kSectionConfigs && key == "adminhash")
                config.adminHash = line.substr(equals + 1);
            if (section == kSectionConfigs && key == "name")
                config.name = FittedServerName(line.substr(equals + 1));
            if (section == kSectionConfigs && key == "description")
                config.description = FittedDescription(line.substr(equals + 1));
            // Anything but a language's code or "auto" follows the locale, as "auto" does.
            if (section == kSectionConfigs && key == "language" &&
                !ReadLanguageSetting(line.substr(equals + 1), &config.language))
                config.language.reset();
        }
        if (line == "[Configs]") section = kSectionConfigs;
        if (line == "[Version]") section = kSectionVersion;
    }
}

// The version written is the program's own, not the saved value that was read. The difficulty goes
// back up by one, to match what ApplyConfigText takes off.
std::string ConfigText(const ServerConfig& config) {
    return "[Version]\n"
           "saved=" +
           std::to_string(ProtocolVersion) +
           "\n"
           "\n"
           "[Configs]\n"
           "port=" +
           std::to_string(config.port) +
           "\ndifficult=" + std::to_string(DifficultyToFile(config.difficulty)) +
           "\nmaxplayer=" + std::to_string(config.maxplayer) +
           "\nkickban=" + std::to_string(config.kickban) + "\nadminhash=" + config.adminHash +
           "\nname=" + config.name + "\ndescription=" + config.description +
           "\nlanguage=" + LanguageSettingText(config.language) + "\n\n";
}

std::string FittedServerName(const std::string& text) {
    // The cut comes last, so the byte limit holds for the final text, even if the earlier steps
    // changed its length.
    return CutUtf8(ReplaceControlCharacters(WellFormedUtf8(text)), kMaxServerNameBytes);
}

std::string FittedDescription(const std::string& text) {
    return CutUtf8(ReplaceControlCharacters(WellFormedUtf8(text)), kMaxDescriptionBytes);
}

ServerConfig& Config() {
    // Defaults only, without reading the file: if this runs before EnsureConfig, a later
    // EnsureConfig(false) finds the object present and does not load it.
    if (!config) config.emplace();
    return *config;
}

void EnsureConfig(bool reload) {
    bool loaded = false;
    if (!config) {
        MakeFolder(SaveFolder());
        RemoveStaleTemporaries(SaveFolder());
        config.emplace();
        loaded = LoadConfig(*config);
    } else if (reload) {
        loaded = LoadConfig(*config);
    }
    // A file written before kicks banned gets the key with its default.
    if (loaded && !config->kickbanRead) SaveConfig();
    // Runs on every call, so a limit set meanwhile through SetMaxPlayers goes back to the
    // configured one, even without a reload.
    SetMaxPlayers(config->maxplayer);
}

bool SaveConfig() {
    if (WriteFileAtomically(Config().path, ConfigText(Config()))) return true;
    std::string message = Fill(Tr("設定ファイルを保存できない: %s"), {Config().path});
    ErrorLogAdd(message);
    Log(message);
    return false;
}

void DiscardConfig() {
    config.reset();
}

int MaxPlayers() {
    return maxPlayers;
}

void SetMaxPlayers(int limit) {
    // 0 becomes 1 and 20 becomes 8; the configured number itself stays as it was.
    maxPlayers = std::clamp(limit, 1, kSlotCount);
}

int ConfiguredPort() {
    int port = Config().port;
    // A port outside the range, such as 0 or 70000, gives -1, which the caller must check for.
    return port >= 1 && port <= 65535 ? port : -1;
}
