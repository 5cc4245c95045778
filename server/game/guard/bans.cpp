#include "server/game/guard/bans.h"

#include <algorithm>
#include <ctime>

#include "common/text_catalogue.h"
#include "kit/core/clock.h"
#include "server/files/server_log.h"

namespace {
constexpr long long kSecondsPerMinute = 60;

std::string banPath;  // set by LoadBans; until then the save folder's file
// A file that is there but was refused (not a regular file, too large) is left as it is: writing
// the list over it could lose what it holds.
bool fileRefused = false;
bool lastSaveWorked = true;
std::vector<BanEntry> bans;
long long wallAtLoad = 0;
Millis clockAtLoad = 0;
bool clockSet = false;

void StartBanClock() {
    wallAtLoad = static_cast<long long>(std::time(nullptr));
    clockAtLoad = GetNowCount();
    clockSet = true;
}

bool Expired(const BanEntry& entry, long long now) {
    return entry.until != kBanNeverEnds && entry.until <= now;
}

void Save() {
    if (banPath.empty()) banPath = BanFilePath();
    lastSaveWorked = !fileRefused && WriteBanFile(banPath, bans);
    if (!lastSaveWorked) Log(Fill(Tr("BAN リストを保存できなかった : %s"), {banPath}));
}

// True when something was dropped.
bool DropExpired() {
    long long now = BanClockSeconds();
    auto expired = [now](const BanEntry& entry) { return Expired(entry, now); };
    std::size_t before = bans.size();
    bans.erase(std::remove_if(bans.begin(), bans.end(), expired), bans.end());
    return bans.size() != before;
}

// Minutes left, rounded up, so that a ban never shows 0 while it holds.
long long MinutesLeft(const BanEntry& entry) {
    long long seconds = entry.until - BanClockSeconds();
    return (seconds + kSecondsPerMinute - 1) / kSecondsPerMinute;
}

std::string DurationText(std::optional<int> minutes) {
    return minutes ? Fill(Tr("%s 分間"), {std::to_string(*minutes)}) : std::string(Tr("無期限で"));
}
}  // namespace

void LoadBans(const std::string& path) {
    banPath = path;
    lastSaveWorked = true;
    StartBanClock();
    BanFileContents contents;
    fileRefused = !ReadBanFile(path, &contents);
    if (fileRefused) Log(Fill(Tr("BAN リストを読めなかった : %s"), {path}));
    bans = contents.entries;
    for (int line : contents.damagedLines)
        Log(Fill(Tr("BAN リストの %s 行目は壊れているので無視した"), {std::to_string(line)}));
    bool dropped = DropExpired();
    if (dropped || !contents.damagedLines.empty()) Save();
    Log(Fill(Tr("BAN リストを読み込んだ : %s 件"), {std::to_string(bans.size())}));
}

void ReloadBans() {
    LoadBans(banPath.empty() ? BanFilePath() : banPath);
}

long long BanClockSeconds() {
    if (!VirtualClockActive()) return static_cast<long long>(std::time(nullptr));
    if (!clockSet) StartBanClock();
    return wallAtLoad + (GetNowCount() - clockAtLoad) / 1000;
}

bool IsBanned(IPDATA address) {
    if (DropExpired()) Save();
    return std::any_of(bans.begin(), bans.end(),
                       [address](const BanEntry& entry) { return entry.address == address; });
}

void BanAddress(IPDATA address, std::optional<int> minutes) {
    UnbanAddress(address);
    long long until = minutes ? BanClockSeconds() + *minutes * kSecondsPerMinute : kBanNeverEnds;
    bans.push_back({address, until});
    Save();
    Log(Fill(Tr("%s を %s BAN した"), {AddressText(address), DurationText(minutes)}));
}

bool UnbanAddress(IPDATA address) {
    // A hand-edited file may hold an address on several lines: every one goes.
    std::size_t removed =
        std::erase_if(bans, [address](const BanEntry& entry) { return entry.address == address; });
    if (removed == 0) return false;
    Save();
    return true;
}

bool BanListSaved() {
    return lastSaveWorked;
}

std::vector<std::string> BanListLines() {
    if (DropExpired()) Save();
    std::vector<BanEntry> sorted = bans;
    // Bans without an end last; the others by how soon they end.
    std::stable_sort(sorted.begin(), sorted.end(), [](const BanEntry& a, const BanEntry& b) {
        if ((a.until == kBanNeverEnds) != (b.until == kBanNeverEnds))
            return b.until == kBanNeverEnds;
        return a.until < b.until;
    });
    std::vector<std::string> lines;
    for (const BanEntry& entry : sorted) {
        std::string left = entry.until == kBanNeverEnds
                               ? std::string(Tr("無期限"))
                               : Fill(Tr("残り %s 分"), {std::to_string(MinutesLeft(entry))});
        lines.push_back(AddressText(entry.address) + " : " + left);
    }
    return lines;
}
