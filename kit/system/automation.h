#pragma once
#include <string>

#include "kit/system/kit_automation.h"
// Running a program without a person: headless output, scripted input, a frame limit,
// screenshots. The programs parse their command lines (kit/run_options) and hand this to the
// kit before KitInit.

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
