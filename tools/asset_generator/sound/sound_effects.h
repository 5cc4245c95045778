#pragma once
#include <string>
#include <vector>

#include "tools/asset_generator/sound/synth.h"
// Every sound effect of ./res/se, synthesised, faded at both ends and scaled to its peak.

struct NamedSound {
    std::string stem;
    Samples samples;
};
std::vector<NamedSound> SynthesizeSoundEffects();
