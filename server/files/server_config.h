#pragma once
#include <optional>
#include <string>

#include "common/text_catalogue.h"
#include "kit/core/folders.h"
// save/server_config.ini: the port, the difficulty of a new game with nobody joined, the join
// limit, the minutes a kick also bans for, the hash of the operator password, the server's name
// and description and the language of its console and log, read at start-up and on the reload
// command (the language at start-up only), written at shut-down and when the operator changes one
// of them.

constexpr int kDefaultKickBanMinutes = 5;

struct ServerConfig {
    std::string path = SaveFolder() + "/server_config.ini";
    int saved = 0;
    int port = -1;  // -1: ask the operator
    int difficulty = 1;
    int maxplayer = 8;
    int kickban = kDefaultKickBanMinutes;  // 0 or less: a kick bans nobody
    std::string adminHash;                 // empty: remote administration is off
    std::string name;                      // shown in the players' server lists; may be empty
    std::string description;               // the same, a line about the server
    std::optional<Language> language;      // "ja" or "en"; "auto" (empty) follows the locale
    bool kickbanRead = false;              // the file had the key (older files lack it)
};

// Applies the key=value lines of a configuration text to config (keys outside their section,
// unknown keys and lines without "=" are ignored; values are not range-tested here).
void ApplyConfigText(const std::string& text, ServerConfig& config);
// The file layout: the eight lines older servers write, then the kick ban, the password hash, the
// server's name, its description and its language.
std::string ConfigText(const ServerConfig& config);

// The one configuration of the server, made with the defaults on first use.
ServerConfig& Config();
// The first time: create the save folder and the configuration with the defaults, then load the
// file over them (a missing or unreadable file leaves the values held). Later only when reload is
// true. Afterwards the join limit is the configured one. A file without the kick ban key is
// rewritten with the default.
void EnsureConfig(bool reload);
// Replaces the file with the current values; false when it could not be written.
bool SaveConfig();
// Forgets the configuration at shut-down; the next Config() starts from the defaults.
void DiscardConfig();

// A server name or description as the configuration keeps it: one line of well-formed UTF-8 cut
// to its limit at a character boundary.
std::string FittedServerName(const std::string& text);
std::string FittedDescription(const std::string& text);

// The current join limit, always 1..8.
int MaxPlayers();
void SetMaxPlayers(int limit);
// A configured port the server can listen on, or -1 (ask the operator).
int ConfiguredPort();
