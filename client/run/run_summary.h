#pragma once
// What the run that ended last reached, kept for the screens that tell it afterwards: the defeat
// and clear screens, the title after a run was left, and the end of a watched replay.

enum RunSummaryEnd { SummaryNone = 0, SummaryDefeat = 1, SummaryClear = 2, SummaryLeft = 3 };
// Its place in the ranking: a row number from 1, or one of these.
constexpr int kNotRanked = 0;
constexpr int kRankedSomewhere = -1;  // a replay's run that was ranked, its row not known here

struct RunSummary {
    int end = SummaryNone;
    int cause = 0;     // HurtCause of the last player defeated
    int depthRow = 0;  // deepest row reached (0-based)
    int frames = 0;    // the run's length
    int ores = 0;      // ore blocks the players broke
    int pickaxe = 0, armour = 0;
    int rankPlace = kNotRanked;
    bool online = false;
};

extern RunSummary lastRunSummary;

// Takes the summary of the run on the map as it ends now (not ranked yet).
void TakeRunSummary(int end);
