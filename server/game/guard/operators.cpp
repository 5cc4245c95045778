#include "server/game/guard/operators.h"

#include <map>
#include <vector>

#include "kit/core/clock.h"
#include "net/messages.h"
#include "server/files/address_text.h"
#include "server/files/server_log.h"
#include "server/game/commands.h"
#include "server/game/guard/admin_password.h"

namespace {
constexpr const char* LoginPrefix = "/login ";
constexpr const char* OpPrefix = "/op ";
constexpr const char* PasswordChangePrefix = "/op adminpass ";
constexpr const char* Masked = "********";

// Failed logins of one address: how many in the current window, and the end of a lockout.
struct LoginAttempts {
    int windowStart = 0;
    int failures = 0;
    int lockedUntil = 0;
    bool locked = false;
};
std::map<std::uint32_t, LoginAttempts> attempts;

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::uint32_t Key(IPDATA address) {
    return static_cast<std::uint32_t>(address.d1) << 24 | address.d2 << 16 | address.d3 << 8 |
           address.d4;
}

std::string Who(const Participant& p) {
    return std::to_string(p.slot + 1) + "P(" + p.name + ")";
}

void Tell(const Participant& p, const std::string& line) {
    SendTo(p, BuildServerSay(line));
}

// Forgets windows and lockouts that are over, so the table holds only addresses that matter now.
void ForgetStale(int now) {
    for (auto it = attempts.begin(); it != attempts.end();) {
        const LoginAttempts& a = it->second;
        bool over = a.locked ? now - a.lockedUntil >= 0 : now - a.windowStart >= LoginWindowMs;
        it = over ? attempts.erase(it) : std::next(it);
    }
}

bool LockedOut(IPDATA address) {
    ForgetStale(GetNowCount());
    auto found = attempts.find(Key(address));
    return found != attempts.end() && found->second.locked;
}

void CountFailure(IPDATA address) {
    int now = GetNowCount();
    auto [it, added] = attempts.try_emplace(Key(address));
    LoginAttempts& a = it->second;
    if (added) a.windowStart = now;
    a.failures += 1;
    if (a.failures >= LoginFailuresAllowed) {
        a.locked = true;
        a.lockedUntil = now + LoginLockoutMs;
    }
}

void Login(Participant& sender, const std::string& password) {
    if (!RemoteAdministrationOn()) {
        Tell(sender, "リモート管理は無効です");
        return;
    }
    if (LockedOut(sender.address)) {
        Tell(sender, "ログインの失敗が多すぎます。しばらく待ってください");
        Log(Who(sender) + " のログインを拒否 (制限中)  IP:" + AddressText(sender.address));
        return;
    }
    if (!AdminPasswordMatches(password)) {
        CountFailure(sender.address);
        Tell(sender, "パスワードが違います");
        Log(Who(sender) + " のログインに失敗  IP:" + AddressText(sender.address));
        return;
    }
    sender.isOperator = true;
    Tell(sender, "オペレーターとしてログインしました");
    Log(Who(sender) + " がオペレーターとしてログイン  IP:" + AddressText(sender.address));
}

void Operate(Participant& sender, const std::string& command) {
    // Turning remote administration off also ends the sessions of those logged in.
    if (!sender.isOperator || !RemoteAdministrationOn()) {
        Tell(sender, "オペレーターではありません");
        return;
    }
    // The console's lines are captured before anything is sent: the command may kick the sender.
    std::vector<std::string> lines;
    IPDATA address = sender.address;
    int port = sender.port;
    CaptureLog(&lines);
    RunCommand(nullptr, command);
    CaptureLog(nullptr);
    for (const std::string& line : lines) SendTo(address, port, BuildServerSay(line));
}
}  // namespace

void ResetOperators() {
    attempts.clear();
}

bool RunOperatorChat(Participant& sender, const std::string& text) {
    if (StartsWith(text, LoginPrefix)) {
        Login(sender, text.substr(std::string(LoginPrefix).size()));
        return true;
    }
    if (StartsWith(text, OpPrefix)) {
        Operate(sender, text.substr(std::string(OpPrefix).size()));
        return true;
    }
    return false;
}

std::string ChatTextForLog(const std::string& text) {
    for (const char* prefix : {LoginPrefix, PasswordChangePrefix}) {
        if (StartsWith(text, prefix)) return prefix + std::string(Masked);
    }
    return text;
}
