#pragma once
#include <numbers>
// The kit's rotating draws take radians; the game thinks in degrees.

inline double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}
