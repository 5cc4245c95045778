/*
 * Saves finished runs as numbered replay files and finds the files that belong to ranking lines.
 * KeepFinishedReplay passes a finished replay to KeepReplay, which writes it and then prunes the
 * older files of that difficulty. Saving and lookups share FilesOf, whose latest-first order
 * decides the next number, which files are old and which match wins. There is no index: the file
 * names and the results inside the files are the only link to the ranking.
 */
#include "client/ranking/ranked_replays.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "client/replay/replay_recorder.h"
#include "kit/core/error_log.h"
#include "kit/core/files.h"

namespace {

constexpr const char* kPrefix = "replay_";
constexpr const char* kSuffix = ".tnxreplay";

struct ReplayFile {
    std::string path;
    long long number;
};

// The difficulty's replay files, latest first.
std::vector<ReplayFile> FilesOf(int difficulty, const std::string& folder) {
    const std::string head = kPrefix + std::to_string(difficulty) + "_";
    std::vector<ReplayFile> files;
    for (const DirEntry& entry : ListFolder(folder, head + "*" + kSuffix)) {
        if (entry.isFolder) continue;
        // Relies on the listing pattern having matched both the head and the suffix, so the
        // subtraction cannot go below zero.
        const std::string digits = entry.name.substr(
            head.size(), entry.name.size() - head.size() - std::string(kSuffix).size());
        // A name such as replay_1_copy.tnxreplay is passed over, so it is neither counted nor
        // deleted.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        files.push_back({folder + "/" + entry.name, std::atoll(digits.c_str())});
    }
    // Sorts by number because names sort as text, where 10 would come before 9.
    std::sort(files.begin(), files.end(),
              [](const ReplayFile& a, const ReplayFile& b) { return a.number > b.number; });
    return files;
}

// A run that was left never matches, even with equal numbers. The line's id cannot be compared, as
// it is 0 for lines read from a file.
bool IsRankLineOf(const ReplayResult& result, const RankRecord& line) {
    return result.end != ReplayEndLeft && result.players == line.players &&
           result.depth == line.depth && result.pickaxe == line.pickaxe &&
           result.armour == line.armour && result.frames == line.frames;
}

bool Ranked(const ReplayResult& result, const std::vector<RankRecord>& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const RankRecord& line) { return IsRankLineOf(result, line); });
}

}  // namespace

std::string ReplayFolder(const std::string& saveFolder) {
    return saveFolder + "/replays";
}

bool KeepReplay(const Replay& replay, const std::vector<RankRecord>& rankedLines,
                const std::string& saveFolder) {
    const std::string folder = ReplayFolder(saveFolder);
    // A folder that cannot be made fails the write below, which reports it.
    if (!MakeFolderPath(folder)) ErrorLogAdd("The replay folder could not be made: " + folder);
    std::vector<ReplayFile> files = FilesOf(replay.difficulty, folder);
    // Counts on from the highest number present and leaves gaps alone: after 3 and 7 comes 8.
    const long long number = files.empty() ? 1 : files.front().number + 1;
    const std::string path = folder + "/" + kPrefix + std::to_string(replay.difficulty) + "_" +
                             std::to_string(number) + kSuffix;
    // Writing comes before the pruning, so a failed save costs no older replay.
    if (!WriteFileAtomically(path, EncodeReplay(replay))) {
        ErrorLogAdd("The replay could not be saved: " + path);
        return false;
    }
    // The new file is the latest; beyond the kept ones only ranked replays stay.
    for (std::size_t i = kReplaysKept - 1; i < files.size(); ++i) {
        // The list was made before the write and lacks the new file, hence the start at index 19:
        // with 25 older files, 0 to 18 stay unread and 19 to 24 are examined.
        Replay old;
        std::string why;
        // A file that cannot be read cannot be matched to a line, so it is removed like an
        // unranked one.
        if (ReadReplayFile(files[i].path, &old, &why) && Ranked(old.result, rankedLines)) continue;
        std::remove(files[i].path.c_str());
    }
    return true;
}

std::string ReplayOfRankLine(int difficulty, const RankRecord& line,
                             const std::string& saveFolder) {
    // Stops at the first match; a line without a replay costs a read of every file of the
    // difficulty.
    for (const ReplayFile& file : FilesOf(difficulty, ReplayFolder(saveFolder))) {
        Replay replay;
        std::string why;
        if (ReadReplayFile(file.path, &replay, &why) && IsRankLineOf(replay.result, line)) {
            return file.path;
        }
    }
    return {};
}

std::vector<std::string> ReplaysOfRankLines(int difficulty, const std::vector<RankRecord>& lines,
                                            const std::string& saveFolder) {
    // Runs parallel to lines: paths[i] belongs to lines[i], and stays empty when nothing matches.
    std::vector<std::string> paths(lines.size());
    if (lines.empty()) return paths;
    for (const ReplayFile& file : FilesOf(difficulty, ReplayFolder(saveFolder))) {
        Replay replay;
        std::string why;
        if (!ReadReplayFile(file.path, &replay, &why)) continue;
        // Goes through all the lines even after a match, since lines with equal results share one
        // file.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Latest first: a line keeps the first file found for it.
            if (paths[i].empty() && IsRankLineOf(replay.result, lines[i])) paths[i] = file.path;
        }
    }
    return paths;
}

bool BestRankedReplay(int difficulty, const std::vector<RankRecord>& lines, Replay* replay,
                      const std::string& saveFolder) {
    for (const std::string& path : ReplaysOfRankLines(difficulty, lines, saveFolder)) {
        std::string why;
        // The search returns only paths, so the chosen file is read again, this time into the
        // caller's replay.
        if (!path.empty()) return ReadReplayFile(path, replay, &why);
    }
    return false;
}

void KeepFinishedReplay() {
    Replay replay;
    if (!TakeFinishedReplay(&replay)) return;
    // Uses the ranking as it stands now, so a run recorded earlier in the frame already counts.
    // The difficulty indexes the tables directly and must be 0 to 3.
    const std::vector<RankRecord>& lines = rankTables[replay.difficulty].records;
    KeepReplay(replay, lines);  // a failure is shown as the writer reports it
}
