#pragma once
#include <cstdint>
#include <string>

// Writes the last presented picture as an 800 x 600 RGB PNG; false on failure, which is reported
// to the write failures (kit/core/write_failures.h).
bool SaveScreenshot(const std::string& path);

// The last presented picture (the back buffer before anything was presented): width x height
// pixels 0xAARRGGBB, row after row, valid until the next ScreenFlip; nullptr before KitInit.
const std::uint32_t* PresentedPixels(int* width, int* height);

// For the window's loop: keep a copy of the back buffer as it is presented, and forget it when
// the kit starts or ends.
void KitKeepPresented();
void KitForgetPresented();
