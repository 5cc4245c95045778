/*
 * Looks up names and gameplay factors in two tables indexed by difficulty, so their rows must keep
 * the same order.
 */
#include "world/difficulty.h"

#include <algorithm>

namespace {

const char* const kDifficultyNames[kDifficultyCount] = {"Easy", "Normal", "Hard", "Expert"};

const DifficultyValues kDifficultyValues[kDifficultyCount] = {
    // experience, damage, drain, frenzy, lamp, darkness defeats
    {1.25, 0.7, 0.5, 1080, 3, false},
    {1.0, 1.0, 1.0, 900, 3, false},
    {0.9, 1.5, 1.5, 900, 3, false},
    {0.7, 2.5, 2.0, 600, 2, true},
};

}  // namespace

std::string DifficultyName(int difficulty) {
    if (difficulty < 0 || difficulty >= kDifficultyCount) return "";
    return kDifficultyNames[difficulty];
}

const DifficultyValues& ValuesForDifficulty(int difficulty) {
    // -1 reads the Easy row and 7 the Expert row, so the index stays inside the table.
    return kDifficultyValues[std::clamp(difficulty, 0, kDifficultyCount - 1)];
}
