#pragma once

class CObject;
class CMap;

struct Velocity {
    double x = 0, y = 0;
};

// Tests an object's collision box against the map's solid blocks for one step of its velocity and
// returns the velocity that brings it to rest against them; sets the object's four contact flags.
// Each axis is tested against the other axis's uncorrected velocity (the vertical tests at the
// old x, the horizontal ones at the old y); a zero velocity tests both directions of its axis.
// A box that is already inside rock is moved out by the smallest step that frees it (with the
// contact flag of the rock's side) and gets a zero velocity.
Velocity MoveAgainstMap(CObject& object, const CMap& map);

// Whether the block at a world pixel stops movement.
bool SolidAtPixel(const CMap& map, double px, double py);
// Whether the block at a world pixel is water, acid or lava.
bool LiquidAtPixel(const CMap& map, double px, double py);
