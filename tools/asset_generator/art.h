#pragma once
#include <string>
#include <vector>

#include "tools/asset_generator/paint/image.h"
// The painters of every picture, grouped by the folder their pictures go to.

struct NamedImage {
    std::string stem;
    Image image;
};

// ./res/chip: one 32 x 160 sheet per block material.
std::vector<NamedImage> PaintChipSheets();
// ./res/gui: cracks, shine, dust, gauge, cursor, bomb, icon, the miner and his pickaxe, effects.
std::vector<NamedImage> PaintInterfaceImages();
// ./res/bg: the cave wall and the surface scenery.
std::vector<NamedImage> PaintBackgrounds();
