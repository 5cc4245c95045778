#pragma once
#include <string>

#include "client/ranking/ranking.h"
// How a ranking row reads: its place, and its result as a depth or, for a run that reached the
// bottom of the world, as the time it took.

// 1st, 2nd, 3rd, 4th, ..., 11th, 12th, 13th, ..., 21st, ..., 111th, 112th, ...
std::string PlaceText(int place);
// minutes分seconds秒 of a run of this many frames, at most 999分59秒.
std::string RunTimeText(int frames);
// "150 m" for a run that ended above the last row, else the run's time.
std::string RankResultText(const RankRecord& record, int endDepth);
