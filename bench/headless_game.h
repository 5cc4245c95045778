#pragma once
// The start of a benchmark that runs the game's own code: the kit headless, then, from the
// build folder's run/ (benchmarks are run from the build folder), the fonts and pictures the
// game draws with and the map's block table.
#include <unistd.h>

#include <cstdio>

#include "client/base/resources.h"
#include "client/world/map_draw.h"
#include "kit/system/automation.h"
#include "kit/system/system.h"

namespace bench {

// The kit alone, headless, as every benchmark starts it.
inline bool StartHeadlessKit() {
    KitAutomation automation;
    automation.headless = true;
    SetKitAutomation(automation);
    return KitInit() == 0;
}

inline bool StartHeadlessGame() {
    if (!StartHeadlessKit()) return false;
    if (chdir("run") != 0) std::fprintf(stderr, "no ./run folder: drawing without images\n");
    LoadFontsAndPictures();
    map.InitBlockTable();
    return true;
}

}  // namespace bench
