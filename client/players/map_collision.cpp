#include "client/players/map_collision.h"

#include <cmath>

#include "client/world/object.h"
#include "world/map.h"

bool SolidAtPixel(const CMap& map, double px, double py) {
    return map.blocks[map.GetBlockAtPixel(px, py)].kind > KindEmpty;
}

bool LiquidAtPixel(const CMap& map, double px, double py) {
    return map.blocks[map.GetBlockAtPixel(px, py)].kind < KindEmpty;
}

Velocity MoveAgainstMap(CObject& o, const CMap& map) {
    const double hw = o.boxWidth / 2;
    const double hh = o.boxHeight / 2;
    Velocity corrected{o.vx, o.vy};
    o.onGround = o.hitLeft = o.hitRight = o.hitCeiling = false;
    // The box's edges, pulled in by one pixel so that a box touching a wall does not stand on it.
    const double left = o.x - hw + 1, right = o.x + hw - 1;
    const double top = o.y - hh + 1, bottom = o.y + hh - 1;

    if (o.vy >= 0) {
        const double b = o.y + o.vy + hh;
        if (SolidAtPixel(map, right, b) || SolidAtPixel(map, left, b)) {
            o.onGround = true;
            corrected.y = std::floor(b / CellSize) * CellSize - hh - o.y;
        }
    }
    if (o.vx <= 0) {
        const double l = o.x + o.vx - hw;
        if (SolidAtPixel(map, l, top) || SolidAtPixel(map, l, bottom)) {
            o.hitLeft = true;
            corrected.x = (std::floor(l / CellSize) + 1) * CellSize + hw - o.x;
        }
    }
    if (o.vx >= 0) {
        const double r = o.x + o.vx + hw;
        if (SolidAtPixel(map, r, top) || SolidAtPixel(map, r, bottom)) {
            o.hitRight = true;
            corrected.x = std::floor(r / CellSize) * CellSize - hw - o.x;
        }
    }
    if (o.vy <= 0) {
        const double t = o.y + o.vy - hh;
        if (SolidAtPixel(map, right, t) || SolidAtPixel(map, left, t)) {
            o.hitCeiling = true;
            corrected.y = (std::floor(t / CellSize) + 1) * CellSize + hh - o.y;
        }
    }
    return corrected;
}
