#pragma once
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "kit/core/folders.h"
// Single-player results, one ranking per difficulty, kept sorted best first and stored as one
// text file per difficulty under ./save.

struct RankRecord {
    int players = 0;       // players who had joined the run
    int depth = 0;         // deepest row reached (0-based; shown plus one)
    int pickaxe = 0;       // highest pickaxe tier among the players
    int armour = 0;        // highest armour tier among the players
    int frames = INT_MAX;  // length of the run at 60 frames per second
    int id = 0;            // run number within this program start; 0 when read from a file
};

constexpr int kRankFormat = 111;
constexpr int kRankDifficulties = 4;
constexpr int kRankRowsShown = 10;

struct RankTable {
    int format = kRankFormat;
    int difficulty = 0;
    std::vector<RankRecord> records;  // best first
    int newIndex = -1;                // row of the latest run, -1 none
    int newId = 1;                    // id of the latest inserted record
    int scroll = 0;                   // first row on the screen
    int cursor = 0;                   // the chosen row, always on the screen
    // Set when the file exists but could not be read whole (unreadable or absurdly large): the
    // ranking then lives in memory only, so the file is never replaced by a shorter list.
    bool saveBlocked = false;
};

// The four rankings, difficulties 0..3 in order, and the state of the ranking scene.
extern std::array<RankTable, kRankDifficulties> rankTables;
extern int runCounter;         // runs recorded since the program started
extern int shownDifficulty;    // page on the screen
extern int lastRunDifficulty;  // difficulty of the latest recorded run, -1 none

// True when a ranks before b: deeper, then faster, then better pickaxe, then better armour.
bool RanksBefore(const RankRecord& a, const RankRecord& b);

// Appends the record, re-sorts, marks it as new and scrolls it into view; then saves the table.
void InsertRecord(RankTable& table, const RankRecord& record);
// Records the run that just ended (once per run) in the ranking of the current difficulty.
void StoreRunResult();
// The bookkeeping of StoreRunResult for a record already gathered: ignored when this run was
// recorded already (the run reset clears the mark) or the difficulty has no ranking; else
// numbers the run and inserts it.
void RecordRun(int difficulty, RankRecord record);

// save/ranking_<format>_<difficulty>.dat under the given save folder.
std::string RankFilePath(const RankTable& table, const std::string& saveFolder = SaveFolder());
// Replaces records with the file's lines; a missing file gives an empty ranking.
void LoadRankTable(RankTable& table, const std::string& saveFolder = SaveFolder());
// Writes every record, in list order, replacing the file atomically; failures go to the log.
void SaveRankTable(const RankTable& table, const std::string& saveFolder = SaveFolder());
void LoadRankTables();
void SaveRankTables();

// One file line: players<>depth<>pickaxe<>armour<>frames<> . Missing pieces keep the record's
// defaults, pieces that are not numbers read as 0.
RankRecord ParseRankLine(const std::string& line);
std::string FormatRankLine(const RankRecord& record);
