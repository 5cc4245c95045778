#pragma once
#include "tools/asset_generator/paint/image.h"
// Ore tiles: a dark host rock holding the ore in its catalogue colour, each ore in a deposit
// shape of its own so that two ores of similar colour still tell apart.

enum class Deposit {
    Veins,      // winding bands with nuggets along them
    Cubes,      // small cubic crystals
    Nodules,    // rounded lumps with darker rims
    Wires,      // thin branching threads
    Nuggets,    // round shiny nuggets
    Flakes,     // flat plates
    Prisms,     // stubby six-sided crystals
    GlowVeins,  // veins with a soft glow around them
    Needles,    // clusters of thin needles
    Crystals,   // large clear crystals
    Shards,     // sharp angular shards
};

struct OreLook {
    Rgba colour;  // the block's catalogue colour
    Deposit deposit;
    unsigned seed;
};

Image PaintOre(const OreLook& look);
// The host rock the ores and gems sit in.
Image PaintHostRock();
