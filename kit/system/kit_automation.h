#pragma once
#include <string>
#include <utility>
#include <vector>
// What a scripted run asks of the kit: a value the command line fills (kit_options) and the kit
// carries out (kit_media's automation), so it sits in a header of its own that holds no code.

struct KitAutomation {
    bool headless = false;   // software back buffer, no window, null audio
    std::string scriptPath;  // input events to replay, empty for none
    int frameLimit = -1;     // leave the loop after this iteration, -1 for none
    std::vector<std::pair<int, std::string>> screenshots;  // iteration -> PNG path
    // Long scripted runs: draw only in the iterations that end with a screenshot.
    bool drawOnlyForScreenshots = false;
    // With each screenshot PATH, write PATH.boxes: where every text of that picture was drawn.
    bool textBoxes = false;
};
