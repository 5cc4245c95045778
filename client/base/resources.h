#pragma once
#include <array>
#include <string>

#include "common/asset_names.h"
// Every picture and font of the client by name or number. A name that was never loaded yields
// handle 0, which draws nothing.

using ChipSheet = std::array<int, 20>;

// The face the font file provides (./res/font/pelora-P.ttf, listed with the assets).
constexpr const char* kFontFace = "pelora-P";

// Start-up steps, called in this order.
bool LoadFonts();
void LoadChipImages();
void LoadGuiImages();
void LoadBackgroundImages();
void CutNamedSprites();
// All five steps above, in their order (the game's start and the benchmarks that draw).
void LoadFontsAndPictures();

const ChipSheet& ChipPieces(const std::string& name);
// Pictures by their constants in common/asset_names.h: whole interface images, the squares cut
// from them, and backgrounds.
int GuiImage(const ImageAsset& image);
int GuiImage(const SubImage& cut);
int BackgroundImage(const ImageAsset& image);
int FontHandle(int number);

// Forgets every registered handle (tests start from an empty registry).
void ClearResourceRegistry();
