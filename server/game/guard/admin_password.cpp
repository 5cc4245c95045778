/*
 * Turns the operator's password into a libsodium hash kept in the configuration, and checks login
 * attempts against it. An empty hash means remote administration is off. Setting or clearing the
 * password follows one path: copy the old hash, change the configuration, save it, then strip
 * operator rights if the hash differs.
 */
#include "server/game/guard/admin_password.h"

#include <sodium.h>

#include "common/text_catalogue.h"
#include "net/messages.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/participants.h"

namespace {
constexpr std::size_t kCommandBytes = 9;  // "adminpass"

bool SodiumReady() {
    // sodium_init returns 1 when already initialised, so only a negative value means failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
}  // namespace

void PrepareAdminPasswords() {
    SodiumReady();
}

void WipeText(std::string& text) {
    if (!text.empty()) sodium_memzero(text.data(), text.size());
}

bool RunAdminPassCommand(const std::string& text) {
    // "adminpass abc" gives "abc"; a bare command, or one with just the space after it, gives an
    // empty password.
    std::string password = text.size() > kCommandBytes + 1 ? text.substr(kCommandBytes + 1) : "";
    const std::string hashBefore = Config().adminHash;
    if (password.empty()) {
        Config().adminHash.clear();
        bool saved = SaveConfig();
        Log(Tr("リモート管理を無効にした"));
        EndOperatorRightsOnChange(hashBefore);
        return saved;
    }
    char hash[crypto_pwhash_STRBYTES];
    bool hashed = SodiumReady() && crypto_pwhash_str(hash, password.data(), password.size(),
                                                     crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                     crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
    // Wiped before the result is tested, so the failure path clears it too.
    WipeText(password);
    if (!hashed) {
        Log(Tr("管理パスワードを設定できなかった"));
        return false;
    }
    Config().adminHash = hash;
    bool saved = SaveConfig();
    Log(Tr("管理パスワードを設定した"));
    EndOperatorRightsOnChange(hashBefore);
    return saved;
}

bool RemoteAdministrationOn() {
    return !Config().adminHash.empty();
}

void EndOperatorRightsOnChange(const std::string& hashBefore) {
    // A new salt gives a new hash, so setting the same password again also ends the sessions.
    if (Config().adminHash == hashBefore) return;
    for (Participant& p : Participants()) {
        if (!p.Connected() || !p.isOperator) continue;
        p.isOperator = false;
        SendTo(p, BuildServerSay("管理パスワードが変わったので、オペレーターではなくなりました"));
        Log(Fill(Tr("%sP(%s) はオペレーターではなくなった"), {std::to_string(p.slot + 1), p.name}));
    }
}

bool PasswordMatchesHash(const std::string& hash, const std::string& password) {
    // The stored text comes from a file: it must fit the buffer the check reads it as.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || !SodiumReady()) return false;
    // Zero-filled because copy adds no terminator; the size check above leaves room for one.
    char stored[crypto_pwhash_STRBYTES] = {};
    hash.copy(stored, hash.size());
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}
