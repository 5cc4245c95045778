#pragma once
#include <string>
#include <vector>

#include "tools/asset_generator/art.h"
// Contact sheets for judging the pictures by eye: each chip repeated 3 x 3 (to show its seams),
// every other picture on a checkerboard, all enlarged.

bool WriteChipPreview(const std::vector<NamedImage>& chips, const std::string& path);
bool WritePicturePreview(const std::vector<NamedImage>& pictures, int scale,
                         const std::string& path);

// One band per sound: its level over time on top, its spectrum over time below (low notes at the
// bottom), so the shape of each sound can be judged by eye.
struct NamedSound;
struct SoundPreviewEntry {
    std::string name;
    const std::vector<double>* samples;
};
bool WriteSoundPreview(const std::vector<SoundPreviewEntry>& sounds, double secondsPerPixel,
                       const std::string& path);
