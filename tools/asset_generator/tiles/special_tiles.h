#pragma once
#include "tools/asset_generator/paint/image.h"
// Tiles of the liquids (drawn translucent by the renderer, so they carry strong contrast) and of
// the item blocks.

Image PaintWater();
Image PaintAcid();
Image PaintLava();
Image PaintReviveItem();
Image PaintGunpowder();
Image PaintDiamond();
