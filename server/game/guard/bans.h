#pragma once
#include <optional>
#include <string>
#include <vector>

#include "server/files/ban_file.h"
// The banned addresses: loaded from the ban file when the server opens, consulted by every join
// request, changed by the operator's ban commands and by kicks, and written back on each change.
// Expiry is measured in wall-clock seconds so that it survives restarts; while the server runs the
// seconds advance with the kit clock, so the virtual clock moves bans as it moves every timer.

// Reads the file, reports damaged lines in the log, drops expired entries and rewrites the file
// when either happened. A file that cannot be read leaves the list empty and says so.
void LoadBans(const std::string& path = BanFilePath());
// Seconds since 1970: the wall clock when the bans were loaded plus the kit clock since.
long long BanClockSeconds();

// Expired entries are dropped (and the file rewritten) on the way.
bool IsBanned(IPDATA address);
// Bans for minutes, or until unbanned when none; a ban already held is replaced. Logged and saved.
void BanAddress(IPDATA address, std::optional<int> minutes);
// False when the address was not banned.
bool UnbanAddress(IPDATA address);
// "A.B.C.D : N 分" or "A.B.C.D : 無期限" per ban, soonest first among those with an end.
std::vector<std::string> BanListLines();
