#include "server/game/guard/admin_password.h"

#include <sodium.h>

#include "server/files/server_config.h"
#include "server/files/server_log.h"

namespace {
constexpr std::size_t CommandBytes = 9;  // "adminpass"

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Wipes the copy of a password held in text before it is released.
void Wipe(std::string& text) {
    if (!text.empty()) sodium_memzero(text.data(), text.size());
}
}  // namespace

void RunAdminPassCommand(const std::string& text) {
    std::string password = text.size() > CommandBytes + 1 ? text.substr(CommandBytes + 1) : "";
    if (password.empty()) {
        Config().adminHash.clear();
        SaveConfig();
        Log("リモート管理を無効にした");
        return;
    }
    char hash[crypto_pwhash_STRBYTES];
    bool hashed = SodiumReady() && crypto_pwhash_str(hash, password.data(), password.size(),
                                                     crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                     crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
    Wipe(password);
    if (!hashed) {
        Log("管理パスワードを設定できなかった");
        return;
    }
    Config().adminHash = hash;
    SaveConfig();
    Log("管理パスワードを設定した");
}

bool RemoteAdministrationOn() {
    return !Config().adminHash.empty();
}

bool AdminPasswordMatches(const std::string& password) {
    const std::string& hash = Config().adminHash;
    // The stored text comes from a file: it must fit the buffer the check reads it as.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || !SodiumReady()) return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    hash.copy(stored, hash.size());
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}
