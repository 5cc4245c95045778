#pragma once
#include "tools/asset_generator/paint/image.h"
// The miner and his pickaxe, in light greys so that the player's colour tints them.

// 128 x 96: usual, jump, fall, arms up / four walk frames / hurt, defeated.
Image PaintMinerSheet();
// 32 x 48: the pickaxe upright, its handle end at (16, 40).
Image PaintPickaxe();
