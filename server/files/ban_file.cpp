/*
 * Turns the ban list into text and back. Reading goes line by line through the address and time
 * parsers, and a line that fails either is reported by number while the rest are still read.
 * Writing builds the whole file from the entries given, so damaged lines and added comments do not
 * survive a read followed by a write.
 */
#include "server/files/ban_file.h"

#include "common/text_utils.h"
#include "kit/core/files.h"

namespace {
constexpr const char* kNeverText = "never";
constexpr const char* kHeader =
    "# address=until: the second (since 1970, UTC) the ban ends, or never\n";
// Enough for any second of the next few thousand years, and far from overflowing.
constexpr std::size_t kMaxSecondDigits = 15;

std::optional<long long> ParseUntil(const std::string& text) {
    if (text == kNeverText) return kBanNeverEnds;
    if (text.empty() || text.size() > kMaxSecondDigits) return std::nullopt;
    // Digits only, so a sign is refused: a written -1 makes a damaged line and is not another way
    // to spell kBanNeverEnds.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(text);
}
}  // namespace

BanFileContents ParseBanText(const std::string& text) {
    BanFileContents contents;
    int number = 0;
    for (std::string line : Split(text, "\n")) {
        number += 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Without an equals sign both values stay empty, and the line is counted as damaged below.
        std::size_t equals = line.find('=');
        std::optional<IPDATA> address;
        std::optional<long long> until;
        if (equals != std::string::npos) {
            address = ParseAddress(line.substr(0, equals));
            until = ParseUntil(line.substr(equals + 1));
        }
        if (address && until)
            contents.entries.push_back({*address, *until});
        else
            contents.damagedLines.push_back(number);
    }
    return contents;
}

std::string BanText(const std::vector<BanEntry>& entries) {
    std::string text = kHeader;
    for (const BanEntry& entry : entries) {
        text += AddressText(entry.address) + "=" +
                (entry.until == kBanNeverEnds ? kNeverText : std::to_string(entry.until)) + "\n";
    }
    return text;
}

bool ReadBanFile(const std::string& path, BanFileContents* contents) {
    std::string text;
    *contents = {};
    // The contents are already cleared, so a missing file gives an empty list and success, a
    // refused one an empty list and false.
    switch (ReadSettingsFileOutcome(path, &text)) {
        case ReadOutcome::Missing:
            return true;
        case ReadOutcome::Refused:
            return false;
        case ReadOutcome::Read:
            break;
    }
    *contents = ParseBanText(text);
    return true;
}

bool WriteBanFile(const std::string& path, const std::vector<BanEntry>& entries) {
    return WriteFileAtomically(path, BanText(entries));
}
