#pragma once
#include "tools/asset_generator/paint/image.h"
// Tiles of the plain materials: earths, stones and the bedrock wall.

Image PaintEarth();
Image PaintBauxite();
Image PaintStone();
Image PaintPlutonicRock();
Image PaintObsidian();
Image PaintHardRock();
Image PaintMarble();
Image PaintBedrock();
