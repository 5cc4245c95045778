/*
 * Parses the operator's ban, unban and list commands and passes them to the ban list, logging a
 * usage line when the words do not fit. A slot number is turned into its address first, so a ban
 * works on addresses and then kicks each connected participant from there. Success of a ban or
 * unban also depends on the list having reached its file.
 */
#include "server/game/guard/ban_commands.h"

#include <optional>

#include "common/text_catalogue.h"
#include "net/protocol.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/guard/bans.h"
#include "server/game/participant_events.h"

namespace {
constexpr std::size_t kMaxMinuteDigits = 7;  // about nineteen years

// Who a ban names: an address, or the address of a connected slot counted from 1.
std::optional<IPDATA> BanTarget(const std::string& word) {
    if (word.find('.') != std::string::npos) return ParseAddress(word);
    // A slot is one digit: "3" is index 2, while "12" is refused.
    if (word.empty() || word.size() > 1) return std::nullopt;
    int slot = word[0] - '1';
    if (slot < 0 || slot >= kSlotCount || !Participants()[slot].Connected()) return std::nullopt;
    return Participants()[slot].address;
}

// A positive whole number of minutes; nothing for a missing word; false for anything else.
bool ParseMinutes(const std::vector<std::string>& words, std::optional<int>* minutes) {
    // Leaves minutes empty, which BanAddress takes as a ban without end.
    if (words.size() < 3) return true;
    const std::string& word = words[2];
    // Seven digits reach 9999999 at most, so stoi cannot overflow an int.
    if (word.empty() || word.size() > kMaxMinuteDigits) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    *minutes = std::stoi(word);
    return *minutes > 0;
}

void KickEveryoneFrom(IPDATA address) {
    for (Participant& p : Participants()) {
        if (!p.Connected() || !(p.address == address)) continue;
        KickParticipant(p);
        Log(Fill(Tr("%sP をキックした"), {std::to_string(p.slot + 1)}));
    }
}

}  // namespace

bool BanCommand(const std::vector<std::string>& words) {
    std::optional<IPDATA> address = words.size() >= 2 ? BanTarget(words[1]) : std::nullopt;
    std::optional<int> minutes;
    if (!address || !ParseMinutes(words, &minutes)) {
        Log(Tr("使い方 : ban 番号 [分] / ban A.B.C.D [分]"));
        return false;
    }
    BanAddress(*address, minutes);
    // The address was copied out of the slot above, so kicking its player here does not affect it.
    KickEveryoneFrom(*address);
    // On false the ban still holds in memory and the kicks are done.
    return BanListSaved();
}

bool UnbanCommand(const std::vector<std::string>& words) {
    std::optional<IPDATA> address = words.size() >= 2 ? ParseAddress(words[1]) : std::nullopt;
    if (!address) {
        Log(Tr("使い方 : unban A.B.C.D"));
        return false;
    }
    if (!UnbanAddress(*address)) {
        Log(Fill(Tr("%s は BAN されていない"), {AddressText(*address)}));
        return false;
    }
    Log(Fill(Tr("%s の BAN を解除した"), {AddressText(*address)}));
    return BanListSaved();
}

bool ListBansCommand() {
    std::vector<std::string> lines = BanListLines();
    Log(Fill(Tr("BAN リスト : %s 件"), {std::to_string(lines.size())}));
    for (const std::string& line : lines) Log("  " + line);
    return true;
}

void BanAfterKick(const Participant& kicked) {
    int minutes = Config().kickban;
    // An unconnected slot has no current player whose address could be banned.
    if (minutes > 0 && kicked.Connected()) BanAddress(kicked.address, minutes);
}
