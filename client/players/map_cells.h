#pragma once
#include <cmath>

#include "world/map.h"

// The centre, in world pixels, of a cell index, and of the cell holding a pixel coordinate.
inline double CellCentre(int cell) {
    return cell * CellSize + CellSize / 2.0;
}
inline double CellCentreOfPixel(double pixel) {
    return std::floor(pixel / CellSize) * CellSize + CellSize / 2.0;
}
