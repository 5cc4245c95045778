#pragma once
#include <optional>
#include <string>
#include <vector>

#include "server/files/ban_file.h"
// The banned addresses: loaded from the ban file when the server opens, consulted by every join
// request, changed by the operator's ban commands and by kicks, and written back on each change.
// Expiry is measured in wall-clock seconds so that it survives restarts. Under the virtual clock
// the seconds advance with the kit clock instead, so that it moves bans as it moves every timer.

// Reads the file, reports damaged lines in the log, drops expired entries and rewrites the file
// when either happened. A file that cannot be read (or is no regular file within the settings size
// limit) leaves the list empty, says so and is not written over.
void LoadBans(const std::string& path = BanFilePath());
// Reads the file LoadBans read again (the operator's "reload"), so that hand edits take effect.
void ReloadBans();
// Seconds since 1970: the wall clock; under the virtual clock, the wall clock when the bans were
// loaded plus the kit clock since.
long long BanClockSeconds();

// Expired entries are dropped (and the file rewritten) on the way.
bool IsBanned(IPDATA address);
// Bans for minutes, or until unbanned when none; a ban already held is replaced. Logged and saved.
void BanAddress(IPDATA address, std::optional<int> minutes);
// False when the address was not banned.
bool UnbanAddress(IPDATA address);
// Whether the list's last change reached the file (a refused or unwritable file: false).
bool BanListSaved();
// "A.B.C.D : N 分" or "A.B.C.D : 無期限" per ban, soonest first among those with an end.
std::vector<std::string> BanListLines();
