#include "server/game/guard/operators.h"

#include <map>
#include <optional>
#include <utility>

#include "common/text_catalogue.h"
#include "kit/core/clock.h"
#include "server/files/address_text.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/game_actions.h"
#include "server/game/guard/admin_password.h"
#include "server/game/guard/command_log.h"
#include "server/game/guard/password_check.h"
#include "server/game/operator_commands.h"

namespace {
constexpr const char* kLoginWord = "login";
constexpr const char* kOpWord = "op";
constexpr const char* kMasked = "********";
// U+3000, the space an input method types between words.
constexpr const char* kWideSpace = "\xE3\x80\x80";
constexpr std::size_t kWideSpaceBytes = 3;

// Failed logins of one participant or one address: how many in the current window, and the end
// of a lockout.
struct LoginAttempts {
    Millis windowStart = 0;
    int failures = 0;
    Millis lockedUntil = 0;
    bool locked = false;
};
// A participant is its address and port, so that leaving and joining again from the same
// program counts on; players behind one address (one NAT) count apart.
using AttemptsTable = std::map<std::uint64_t, LoginAttempts>;
AttemptsTable attemptsByParticipant;
AttemptsTable attemptsByAddress;

std::uint64_t ParticipantKey(const Participant& p) {
    return EndpointKey(p.address, p.port);
}

// Bytes of the word separator at text[at]: an ASCII space or tab, or a full-width space; 0 when
// there is none.
std::size_t SeparatorAt(const std::string& text, std::size_t at) {
    if (at < text.size() && (text[at] == ' ' || text[at] == '\t')) return 1;
    return text.compare(at, kWideSpaceBytes, kWideSpace) == 0 ? kWideSpaceBytes : 0;
}

// The first word of text, and the rest after the separators that follow it.
std::pair<std::string, std::string> FirstWord(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && SeparatorAt(text, end) == 0) ++end;
    std::size_t rest = end;
    while (std::size_t bytes = SeparatorAt(text, rest)) rest += bytes;
    return {text.substr(0, end), text.substr(rest)};
}

// A chat text that is "/" or "!", then "login" or "op" as the first word: the word and the rest.
std::optional<std::pair<std::string, std::string>> OperatorChatParts(const std::string& text) {
    if (text.empty() || (text[0] != '/' && text[0] != '!')) return std::nullopt;
    auto parts = FirstWord(text.substr(1));
    if (parts.first != kLoginWord && parts.first != kOpWord) return std::nullopt;
    return parts;
}

// Forgets windows and lockouts that are over, so a table holds only those that matter now.
void ForgetStale(AttemptsTable& table, Millis now) {
    for (auto it = table.begin(); it != table.end();) {
        const LoginAttempts& a = it->second;
        bool over = a.locked ? now - a.lockedUntil >= 0 : now - a.windowStart >= kLoginWindowMs;
        it = over ? table.erase(it) : std::next(it);
    }
}

bool LockedIn(AttemptsTable& table, std::uint64_t key) {
    ForgetStale(table, GetNowCount());
    auto found = table.find(key);
    return found != table.end() && found->second.locked;
}

bool LockedOut(const Participant& p) {
    return LockedIn(attemptsByParticipant, ParticipantKey(p)) ||
           LockedIn(attemptsByAddress, AddressKey(p.address));
}

void CountFailureIn(AttemptsTable& table, std::uint64_t key, int allowed) {
    Millis now = GetNowCount();
    auto [it, added] = table.try_emplace(key);
    LoginAttempts& a = it->second;
    if (added) a.windowStart = now;
    a.failures += 1;
    if (a.failures >= allowed) {
        a.locked = true;
        a.lockedUntil = now + kLoginLockoutMs;
    }
}

void CountFailure(const Participant& p) {
    CountFailureIn(attemptsByParticipant, ParticipantKey(p), kLoginFailuresAllowed);
    CountFailureIn(attemptsByAddress, AddressKey(p.address), kLoginFailuresPerAddress);
}

// A refused login's line comes out of the sender's budget for command lines.
void LogRefusal(Participant& sender, const char* format) {
    if (CommandLineLogged(sender))
        Log(Fill(Tr(format), {SlotAndName(sender), AddressText(sender.address)}));
}

// The login whose password is being checked: who asked (a slot may be taken again meanwhile)
// and the hash it is checked against (the password may change meanwhile).
struct LoginInCheck {
    int slot = 0;
    IPDATA address{};
    int port = 0;
    std::string hash;
};
std::optional<LoginInCheck> loginInCheck;

// A login is answered when its check is done (FinishLogins); a locked-out participant or
// address is asked to wait, and anyone while a check runs or the checks' rate is used up is asked
// to try again in a moment.
void Login(Participant& sender, std::string password) {
    if (!RemoteAdministrationOn()) {
        Tell(sender, "リモート管理は無効です");
        return;
    }
    if (LockedOut(sender)) {
        Tell(sender, "ログインの失敗が多すぎます。しばらく待ってください");
        LogRefusal(sender, TrMark("%s のログインを拒否 (制限中)  IP:%s"));
        return;
    }
    const std::string& hash = Config().adminHash;
    if (!StartPasswordCheck(hash, std::move(password))) {
        Tell(sender, "ほかのログインを確認中です。少し待ってからもう一度試してください");
        LogRefusal(sender, TrMark("%s のログインを拒否 (確認中)  IP:%s"));
        return;
    }
    loginInCheck = LoginInCheck{sender.slot, sender.address, sender.port, hash};
}

void AnswerLogin(Participant& sender, bool matched) {
    if (!matched) {
        CountFailure(sender);
        Tell(sender, "パスワードが違います");
        LogRefusal(sender, TrMark("%s のログインに失敗  IP:%s"));
        return;
    }
    sender.isOperator = true;
    Tell(sender, "オペレーターとしてログインしました");
    Log(Fill(Tr("%s がオペレーターとしてログイン  IP:%s"),
             {SlotAndName(sender), AddressText(sender.address)}));
}

void Operate(Participant& sender, const std::string& text) {
    // Turning remote administration off also ends the sessions of those logged in.
    if (!sender.isOperator || !RemoteAdministrationOn()) {
        Tell(sender, "オペレーターではありません");
        return;
    }
    // The console's words are separated by one ASCII space.
    auto [command, arguments] = FirstWord(text);
    RunOperatorCommand(sender, arguments.empty() ? command : command + " " + arguments);
}
}  // namespace

void ResetOperators() {
    attemptsByParticipant.clear();
    attemptsByAddress.clear();
    ResetPasswordChecks();
    loginInCheck.reset();
}

void FinishLogins() {
    auto matched = TakePasswordCheckResult();
    if (!matched || !loginInCheck) return;
    LoginInCheck login = *std::exchange(loginInCheck, std::nullopt);
    Participant& sender = Participants()[login.slot];
    // Whoever asked has left: nobody to answer.
    if (!sender.Connected() || !(sender.address == login.address) || sender.port != login.port)
        return;
    AnswerLogin(sender, *matched && login.hash == Config().adminHash);
}

bool IsOperatorChat(const std::string& text) {
    return OperatorChatParts(text).has_value();
}

bool RunOperatorChat(Participant& sender, const std::string& text) {
    auto parts = OperatorChatParts(text);
    if (!parts) return false;
    if (parts->first == kLoginWord)
        Login(sender, parts->second);
    else
        Operate(sender, parts->second);
    return true;
}

std::string ChatTextForLog(const std::string& text) {
    auto parts = OperatorChatParts(text);
    if (!parts) return text;
    // What follows the word is masked; of an operator's command only its name is kept.
    std::string shown = text.substr(0, 1) + parts->first + " ";
    if (parts->first == kOpWord) {
        auto [command, arguments] = FirstWord(parts->second);
        if (arguments.empty()) return shown + command;
        shown += command + " ";
    }
    return shown + kMasked;
}
