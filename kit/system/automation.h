#pragma once
#include <string>
#include <utility>
#include <vector>
// Running a program without a person: headless output, scripted input, a frame limit,
// screenshots. The programs parse their command lines (kit/run_options) and hand this to the
// kit before KitInit.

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

void SetKitAutomation(const KitAutomation& automation);
const KitAutomation& GetKitAutomation();

// Reads and checks the script file. On failure returns false with "FILE:LINE: reason" in error.
bool LoadInputScript(const std::string& path, std::string* error);

// Called at the top of every main-loop iteration: counts the iteration, advances the virtual
// clock, and applies the script events for this iteration before the program reads its input.
void KitBeginFrame();
int KitIterationNumber();
// False when this iteration's drawing can be left out (see drawOnlyForScreenshots).
bool KitDrawingWanted();
