#include "server/game/guard/password_check.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <utility>

#include "server/game/guard/admin_password.h"

namespace {
std::future<bool> inFlight;
// The rate as the time the next check is due: a check may start while the clock is no more
// than the burst ahead of schedule.
Millis nextDue = 0;

bool RateAllows(Millis now) {
    return now >= nextDue - (kPasswordCheckBurst - 1) * kPasswordCheckSpacingMs;
}
}  // namespace

bool StartPasswordCheck(const std::string& hash, std::string password) {
    const Millis now = GetNowCount();
    if (inFlight.valid() || !RateAllows(now)) {
        WipeText(password);
        return false;
    }
    nextDue = std::max(nextDue, now) + kPasswordCheckSpacingMs;
    PrepareAdminPasswords();
    inFlight = std::async(std::launch::async, [hash, password = std::move(password)]() mutable {
        bool matched = PasswordMatchesHash(hash, password);
        WipeText(password);
        return matched;
    });
    return true;
}

std::optional<bool> TakePasswordCheckResult() {
    if (!inFlight.valid()) return std::nullopt;
    if (inFlight.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    return inFlight.get();
}

void ResetPasswordChecks() {
    if (inFlight.valid()) inFlight.wait();
    inFlight = {};
    nextDue = 0;
}
