#pragma once
#include <vector>
// The newcomer hints shown so far in this save folder (their Japanese keys, to be shown through
// Tr()), in the order the game lists them: the pause menu's hints page shows them again.
std::vector<const char*> HintsShownSoFar();
