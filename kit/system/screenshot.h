#pragma once
#include <string>

// Writes the last presented picture as an 800 x 600 RGB PNG; false on failure.
bool SaveScreenshot(const std::string& path);

// For the window's loop: keep a copy of the back buffer as it is presented, and forget it when
// the kit starts or ends.
void KitKeepPresented();
void KitForgetPresented();
