// The ranking files: one reader and one writer for ./save/ranking_111_<difficulty>.dat.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "client/ranking/ranking.h"
#include "common/text_utils.h"
#include "kit/core/error_log.h"
#include "kit/core/files.h"
#include "kit/core/write_failures.h"

namespace {
constexpr std::string_view kFieldEnd = "<>";
// Far beyond any real ranking (a record line is at most 60 bytes); a bigger file is not a ranking
// this program wrote, and reading it whole could exhaust memory.
constexpr std::uintmax_t kMaxRankFileBytes = 64u << 20;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Reads the file into text. False when the file exists but cannot be read whole.
bool ReadRankFile(const std::string& path, std::string* text) {
    std::string why;
    ReadOutcome outcome = ReadRegularFile(path, kMaxRankFileBytes, text, &why);
    if (outcome == ReadOutcome::Refused) ErrorLogAdd("ranking: " + path + " is not read: " + why);
    return outcome != ReadOutcome::Refused;
}
}  // namespace

std::string RankFilePath(const RankTable& table, const std::string& saveFolder) {
    return saveFolder + "/ranking_" + std::to_string(table.format) + "_" +
           std::to_string(table.difficulty) + ".dat";
}

RankRecord ParseRankLine(const std::string& line) {
    RankRecord record;
    int* fields[] = {&record.players, &record.depth, &record.pickaxe, &record.armour,
                     &record.frames};
    // Walk the pieces in place rather than splitting the whole line: a damaged line may hold
    // millions of separators, and only the first five pieces matter. The text after the last
    // "<>" is a value only when it is not empty (a well-formed line ends in "<>").
    std::string_view rest = line;
    for (int* field : fields) {
        size_t end = rest.find(kFieldEnd);
        if (end == std::string_view::npos && rest.empty()) break;
        *field = TextToInt(std::string(rest.substr(0, end)));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + kFieldEnd.size());
    }
    return record;
}

std::string FormatRankLine(const RankRecord& record) {
    std::string line;
    for (int value : {record.players, record.depth, record.pickaxe, record.armour, record.frames}) {
        line += std::to_string(value);
        line += kFieldEnd;
    }
    return line;
}

void LoadRankTable(RankTable& table, const std::string& saveFolder) {
    MakeFolder(saveFolder);
    table.records.clear();
    table.saveBlocked = false;
    std::string path = RankFilePath(table, saveFolder);
    if (!IsFile(path)) return;

    std::string text;
    if (!ReadRankFile(path, &text)) {
        table.saveBlocked = true;
        return;
    }
    std::string_view rest = text;
    if (rest.starts_with(kUtf8Bom)) rest.remove_prefix(kUtf8Bom.size());
    while (!rest.empty()) {
        size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) table.records.push_back(ParseRankLine(std::string(line)));
    }
}

void SaveRankTable(const RankTable& table, const std::string& saveFolder) {
    std::string path = RankFilePath(table, saveFolder);
    if (table.saveBlocked) {
        ErrorLogAdd("ranking: " + path + " was not readable; results of this session are kept " +
                    "in memory only");
        // Not written, so that the unreadable file stays for its owner: to the player, unsaved.
        ReportWriteFailure(path);
        return;
    }
    std::string text;
    for (const RankRecord& record : table.records) text += FormatRankLine(record) + "\n";
    MakeFolder(saveFolder);
    if (!WriteFileAtomically(path, text)) {
        ErrorLogAdd("ranking: cannot write " + path + "; the ranking is kept in memory");
    }
}
