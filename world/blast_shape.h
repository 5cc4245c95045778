#pragma once
#include <vector>
// The cells a bomb hits: every cell of the 11 x 11 square around the centre whose squared
// distance is at most 28, column by column and row by row within a column, each with the
// strength factor 11 - distance (11 at the centre, about 5.7 at the rim).

struct BlastCell {
    int dc = 0, dr = 0;  // offset from the centre cell
    double factor = 0;
};

constexpr int kBlastReach = 5;
constexpr int kBlastRadiusSquared = 28;
constexpr double kBlastStrength = 11;

const std::vector<BlastCell>& BlastShape();
