/*
 * Keeps the rankings in memory, sorted, and saves a table whenever a run is added. RecordRun
 * numbers the run, InsertRecord places it and notes its row in the table, and RecordRun turns that
 * row into the place shown in the run summary. Load the tables before the first run is recorded:
 * loading clears the records, and saving replaces the whole file.
 */
#include "client/ranking/ranking.h"

#include <algorithm>

#include "client/base/frame_state.h"
#include "client/run/run_summary.h"

namespace {
std::array<RankTable, kRankDifficulties> MakeRankTables() {
    std::array<RankTable, kRankDifficulties> tables;
    // The difficulty is part of the file name; without this step all the tables would share one
    // file.
    for (int d = 0; d < kRankDifficulties; ++d) tables[d].difficulty = d;
    return tables;
}
}  // namespace

std::array<RankTable, kRankDifficulties> rankTables = MakeRankTables();
int runCounter = 0;
int shownDifficulty = 1;
int lastRunDifficulty = -1;

bool RanksBefore(const RankRecord& a, const RankRecord& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.frames != b.frames) return a.frames < b.frames;
    if (a.pickaxe != b.pickaxe) return a.pickaxe > b.pickaxe;
    return a.armour > b.armour;
}

void InsertRecord(RankTable& table, const RankRecord& record) {
    table.newId = record.id;
    table.records.push_back(record);
    // Being stable, the sort puts a new record below older ones with equal values.
    std::stable_sort(table.records.begin(), table.records.end(), RanksBefore);

    // The sort may have moved the record, so it is found again by id. Run ids start at 1 and
    // cannot clash with the 0 of loaded records.
    auto found = std::find_if(table.records.begin(), table.records.end(),
                              [&](const RankRecord& r) { return r.id == table.newId; });
    table.newIndex =
        found == table.records.end() ? -1 : static_cast<int>(found - table.records.begin());
    // Show the new record as the fifth row where the list allows it.
    if (table.newIndex != -1) {
        int lastScroll = std::max(0, static_cast<int>(table.records.size()) - kRankRowsShown);
        // With 30 records, row 12 scrolls to 8, row 2 to 0 and row 28 to 20, the last full page.
        table.scroll = std::clamp(table.newIndex - 4, 0, lastScroll);
        table.cursor = table.newIndex;  // the run just ended is the one to watch
    }
    SaveRankTable(table);
}

void RecordRun(int difficulty, RankRecord record) {
    if (frameState.runResultRecorded || difficulty < 0 || difficulty >= kRankDifficulties) return;
    ++runCounter;
    shownDifficulty = lastRunDifficulty = difficulty;
    frameState.runResultRecorded = true;
    record.id = runCounter;
    InsertRecord(rankTables[difficulty], record);
    // Rows count from 0 and places from 1.
    lastRunSummary.rankPlace = rankTables[difficulty].newIndex + 1;
}

void LoadRankTables() {
    for (RankTable& table : rankTables) LoadRankTable(table);
}

void SaveRankTables() {
    for (const RankTable& table : rankTables) SaveRankTable(table);
}
