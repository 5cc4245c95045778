#pragma once
#include <cmath>

#include "world/map.h"

// The centre, in world pixels, of the cell holding a pixel coordinate.
inline double CellCentreOfPixel(double pixel) {
    return std::floor(pixel / CellSize) * CellSize + CellSize / 2.0;
}
