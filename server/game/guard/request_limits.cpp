#include "server/game/guard/request_limits.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "common/text_catalogue.h"
#include "kit/core/clock.h"
#include "server/files/address_text.h"
#include "server/files/server_log.h"
#include "server/game/participants.h"

namespace {
constexpr Millis kWindowMs = 1000;

// What one address did in its current one-second window.
struct AddressWindow {
    Millis start = 0;
    int lines = 0;
    int heldLines = 0;
    int answers = 0;
    int detailsAnswers = 0;
};

// Answers of one kind to everyone, in answer-milliseconds: each millisecond adds
// kAnswersPerSecondInAll, each answer spends kWindowMs.
struct SharedBudget {
    std::int64_t credit = 0;
    Millis refilledAt = 0;
};
constexpr std::int64_t kAnswerCost = kWindowMs;
constexpr std::int64_t kFullCredit = kAnswerBurst * kAnswerCost;

struct RequestLimits {
    std::unordered_map<std::uint32_t, AddressWindow> addresses;
    SharedBudget informationAnswers;
    SharedBudget detailsAnswers;
    // Requests from addresses beyond the tracked ones, or beyond the total line budget.
    int heldElsewhere = 0;
    Millis windowStart = 0;
    Millis lastSweep = 0;
    int linesInWindow = 0;
    int reservationsInWindow = 0;
};
RequestLimits limits;

IPDATA AddressOf(std::uint32_t key) {
    return IPDATA{static_cast<std::uint8_t>(key >> 24), static_cast<std::uint8_t>(key >> 16),
                  static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)};
}

bool WindowOver(Millis start, Millis now) {
    return now - start >= kWindowMs;
}

void LogHeld(const std::string& who, int count) {
    Log(Fill(Tr("%s からの要求 %s 件を省略"), {who, std::to_string(count)}));
}

// A summary is a line too: beyond the second's budget it joins the shared one.
void SummariseAddress(IPDATA address, int held) {
    if (held == 0) return;
    if (limits.linesInWindow >= kLoggedRequestsPerSecond) {
        limits.heldElsewhere += held;
        return;
    }
    limits.linesInWindow += 1;
    LogHeld(AddressText(address), held);
}

// Restarts the server-wide window once its second is over.
void RollTotals(Millis now) {
    if (!WindowOver(limits.windowStart, now)) return;
    limits.windowStart = now;
    limits.linesInWindow = 0;
    limits.reservationsInWindow = 0;
}

// The window of address, restarted (with its held lines summarised) once its second is over;
// none when the table is full and address is not in it.
AddressWindow* WindowOf(IPDATA address, Millis now) {
    RollTotals(now);
    std::uint32_t key = AddressKey(address);
    auto found = limits.addresses.find(key);
    if (found == limits.addresses.end()) {
        if (static_cast<int>(limits.addresses.size()) >= kTrackedAddresses) return nullptr;
        found = limits.addresses.emplace(key, AddressWindow{now}).first;
    }
    AddressWindow& window = found->second;
    if (WindowOver(window.start, now)) {
        SummariseAddress(address, window.heldLines);
        window = AddressWindow{now};
    }
    return &window;
}

bool SpendShared(SharedBudget& budget, Millis now) {
    const Millis elapsed = std::max<Millis>(0, now - budget.refilledAt);
    budget.credit = std::min(kFullCredit, budget.credit + elapsed * kAnswersPerSecondInAll);
    budget.refilledAt = now;
    if (budget.credit < kAnswerCost) return false;
    budget.credit -= kAnswerCost;
    return true;
}

// Counts one answer of a kind (counter, shared) to address when both its own budget for the
// second and the shared one allow it; an address the table has no room for has the shared one
// alone.
bool AnswerAllowed(IPDATA address, int AddressWindow::*counter, int perSecond,
                   SharedBudget& shared) {
    const Millis now = GetNowCount();
    AddressWindow* window = WindowOf(address, now);
    if (window && window->*counter >= perSecond) return false;
    if (!SpendShared(shared, now)) return false;
    if (window) window->*counter += 1;
    return true;
}

int ReservedSlotsOf(IPDATA address) {
    int count = 0;
    for (const Participant& p : Participants())
        if (p.connection == ConnectionReserved && p.address == address) count += 1;
    return count;
}
}  // namespace

void ResetRequestLimits() {
    limits = RequestLimits{};
    limits.windowStart = GetNowCount();
    limits.lastSweep = limits.windowStart;
    for (SharedBudget* shared : {&limits.informationAnswers, &limits.detailsAnswers})
        *shared = SharedBudget{kFullCredit, limits.windowStart};
}

bool ReservationAllowed(IPDATA address) {
    RollTotals(GetNowCount());
    if (limits.reservationsInWindow >= kMaxReservationsPerSecond) return false;
    if (ReservedSlotsOf(address) >= kMaxReservedPerAddress) return false;
    limits.reservationsInWindow += 1;
    return true;
}

bool InformationAnswerAllowed(IPDATA address) {
    return AnswerAllowed(address, &AddressWindow::answers, kInformationAnswersPerSecond,
                         limits.informationAnswers);
}

bool DetailsAnswerAllowed(IPDATA address) {
    return AnswerAllowed(address, &AddressWindow::detailsAnswers, kDetailsAnswersPerSecond,
                         limits.detailsAnswers);
}

bool RequestLogged(IPDATA address) {
    AddressWindow* window = WindowOf(address, GetNowCount());
    if (!window) {
        limits.heldElsewhere += 1;
        return false;
    }
    if (window->lines >= kLoggedRequestsPerAddressPerSecond ||
        limits.linesInWindow >= kLoggedRequestsPerSecond) {
        window->heldLines += 1;
        return false;
    }
    window->lines += 1;
    limits.linesInWindow += 1;
    return true;
}

void FlushRequestSummaries() {
    Millis now = GetNowCount();
    if (!WindowOver(limits.lastSweep, now)) return;
    limits.lastSweep = now;
    RollTotals(now);
    for (auto it = limits.addresses.begin(); it != limits.addresses.end();) {
        if (!WindowOver(it->second.start, now)) {
            ++it;
            continue;
        }
        SummariseAddress(AddressOf(it->first), it->second.heldLines);
        it = limits.addresses.erase(it);
    }
    if (limits.heldElsewhere > 0) LogHeld(Tr("ほかのアドレス"), limits.heldElsewhere);
    limits.heldElsewhere = 0;
}
