#pragma once
#include "tools/asset_generator/paint/image.h"
// Sprite-sheet animations, one row of frames each, drawn additively over the world: dark parts
// add nothing, so they carry their light in their colours.

Image PaintExplosion();
Image PaintHealing();
Image PaintDiamondBurst();
Image PaintPickaxeLevelUp();
Image PaintArmourLevelUp();
