#pragma once
#include <optional>
#include <string>
#include <vector>

#include "kit/core/folders.h"
#include "server/files/address_text.h"
// save/ban.ini: the banned addresses, one "A.B.C.D=UNTIL" a line, UNTIL being the second (since
// 1970, UTC) the ban ends or "never". Read at start-up, rewritten whole whenever the list changes.

inline std::string BanFilePath() {
    return SaveFolder() + "/ban.ini";
}
constexpr long long kBanNeverEnds = -1;

struct BanEntry {
    IPDATA address{};
    long long until = kBanNeverEnds;
};

struct BanFileContents {
    std::vector<BanEntry> entries;
    std::vector<int> damagedLines;  // 1-based numbers of the lines that were skipped
};

// Blank lines and "#" comments are ignored; every other line that is not a well-formed entry is
// skipped and its number reported.
BanFileContents ParseBanText(const std::string& text);
std::string BanText(const std::vector<BanEntry>& entries);

// A missing file reads as an empty list; false only when a file exists and cannot be read, or is
// no regular file within the settings size limit (a FIFO, a device, a huge file).
bool ReadBanFile(const std::string& path, BanFileContents* contents);
bool WriteBanFile(const std::string& path, const std::vector<BanEntry>& entries);
