#include "client/players/map_collision.h"

#include <array>
#include <cmath>

#include "client/world/object.h"
#include "world/map.h"

bool SolidAtPixel(const CMap& map, double px, double py) {
    return map.blocks[map.GetBlockAtPixel(px, py)].kind > KindEmpty;
}

bool LiquidAtPixel(const CMap& map, double px, double py) {
    return map.blocks[map.GetBlockAtPixel(px, py)].kind < KindEmpty;
}

namespace {

// Whether a box centred on (x, y), its edges pulled in by one pixel, covers a solid cell. The box
// is smaller than a cell, so any cell it covers holds one of its corners.
bool BoxInRock(const CMap& map, double x, double y, double hw, double hh) {
    const double left = x - hw + 1, right = x + hw - 1;
    const double top = y - hh + 1, bottom = y + hh - 1;
    return SolidAtPixel(map, left, top) || SolidAtPixel(map, right, top) ||
           SolidAtPixel(map, left, bottom) || SolidAtPixel(map, right, bottom);
}

// Moves a box that finds itself inside rock (a band, a blast or a reset put a cell where it
// stands) out by the smallest of the four steps that put one of its edges on a cell boundary and
// leave it free: never further than it reaches into the rock. Up wins a tie. The contact flag of
// the rock's side is set. False when no such step frees it.
bool StepOutOfRock(CObject& o, const CMap& map, double hw, double hh) {
    const double bottom = o.y + hh - 1, top = o.y - hh + 1;
    const double right = o.x + hw - 1, left = o.x - hw + 1;
    const std::array<Velocity, 4> steps = {{
        {0, std::floor(bottom / CellSize) * CellSize - (o.y + hh)},
        {0, (std::floor(top / CellSize) + 1) * CellSize - (o.y - hh)},
        {std::floor(right / CellSize) * CellSize - (o.x + hw), 0},
        {(std::floor(left / CellSize) + 1) * CellSize - (o.x - hw), 0},
    }};
    const Velocity* best = nullptr;
    for (const Velocity& step : steps) {
        const double length = std::abs(step.x) + std::abs(step.y);
        if (best && length >= std::abs(best->x) + std::abs(best->y)) continue;
        if (!BoxInRock(map, o.x + step.x, o.y + step.y, hw, hh)) best = &step;
    }
    if (!best) return false;
    o.x += best->x;
    o.y += best->y;
    // The rock is on the side the box stepped away from.
    o.onGround = best->y < 0;
    o.hitCeiling = best->y > 0;
    o.hitRight = best->x < 0;
    o.hitLeft = best->x > 0;
    return true;
}

}  // namespace

Velocity MoveAgainstMap(CObject& o, const CMap& map) {
    const double hw = o.boxWidth / 2;
    const double hh = o.boxHeight / 2;
    o.onGround = o.hitLeft = o.hitRight = o.hitCeiling = false;
    // Inside rock, the box only steps out and stops: a velocity from edges tested inside a cell
    // would carry it a whole cell aside, or up through the rock.
    if (BoxInRock(map, o.x, o.y, hw, hh)) {
        StepOutOfRock(o, map, hw, hh);
        return {0, 0};
    }
    Velocity corrected{o.vx, o.vy};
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
