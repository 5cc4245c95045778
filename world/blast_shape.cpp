/*
 * Builds the list of blast cells once, on the first call, and returns that same list afterwards.
 */
#include "world/blast_shape.h"

#include <cmath>

const std::vector<BlastCell>& BlastShape() {
    static const std::vector<BlastCell> shape = [] {
        std::vector<BlastCell> cells;
        for (int dc = -kBlastReach; dc <= kBlastReach; ++dc) {
            for (int dr = -kBlastReach; dr <= kBlastReach; ++dr) {
                const int squared = dc * dc + dr * dr;
                // Offset (5, 1) gives 26 and is kept; (5, 2) gives 29 and is dropped.
                if (squared <= kBlastRadiusSquared) {
                    cells.push_back({dc, dr, kBlastStrength - std::sqrt(squared)});
                }
            }
        }
        return cells;
    }();
    return shape;
}
