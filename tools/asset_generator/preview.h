#pragma once
#include <string>
#include <vector>

#include "tools/asset_generator/art.h"
// Contact sheets for judging the pictures by eye: each chip repeated 3 x 3 (to show its seams),
// every other picture on a checkerboard, all enlarged.

bool WriteChipPreview(const std::vector<NamedImage>& chips, const std::string& path);
bool WritePicturePreview(const std::vector<NamedImage>& pictures, int scale,
                         const std::string& path);
