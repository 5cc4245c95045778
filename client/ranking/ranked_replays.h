#pragma once
#include <string>
#include <vector>

#include "client/ranking/ranking.h"
#include "client/replay/replay_format.h"
#include "kit/core/folders.h"
// The replays folder of the save folder: replay_<difficulty>_<number>.tnxreplay, numbered in the
// order the runs ended. A replay belongs to a ranking line when its result has the line's own
// fields (players, depth, pickaxe, armour, frames) on the same difficulty, so the ranking files
// keep their format. Replays of ranking lines stay as long as their lines; of the others, each
// difficulty keeps its latest kReplaysKept.

constexpr int kReplaysKept = 20;

std::string ReplayFolder(const std::string& saveFolder = SaveFolder());

// Writes the replay atomically as the next file of its difficulty, then removes the replays no
// longer kept. False when it could not be written (the error log says why; play goes on).
bool KeepReplay(const Replay& replay, const std::vector<RankRecord>& rankedLines,
                const std::string& saveFolder = SaveFolder());

// The file of the latest replay whose result is the line's, or empty when there is none.
std::string ReplayOfRankLine(int difficulty, const RankRecord& line,
                             const std::string& saveFolder = SaveFolder());

// For each line of a ranking, the file of the latest replay whose result is the line's, or empty:
// the same as ReplayOfRankLine line by line, reading each file once.
std::vector<std::string> ReplaysOfRankLines(int difficulty, const std::vector<RankRecord>& lines,
                                            const std::string& saveFolder = SaveFolder());
// The replay of the best line of a ranking (lines best first) that has one: its file, read and
// checked, in replay. False when no line has a readable replay.
bool BestRankedReplay(int difficulty, const std::vector<RankRecord>& lines, Replay* replay,
                      const std::string& saveFolder = SaveFolder());

// Saves a replay that ended this frame, if any; the writer reports a failure to be shown.
void KeepFinishedReplay();
