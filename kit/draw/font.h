#pragma once
#include <string>
// TrueType text. Strings are UTF-8. Rasterised strings are cached between frames.

constexpr int DX_FONTTYPE_NORMAL = 0;
constexpr int DX_FONTTYPE_ANTIALIASING = 1;

// Registers a TrueType file for this process under its face name. Returns the number of faces
// added, 0 on failure.
int AddFontResourceExA(const std::string& file);
// Returns a font handle, or -1. thickness 0..9 (above 6 draws bolder); fontType as above.
int CreateFontToHandle(const std::string& face, int size, int thickness, int fontType);
int DeleteFontToHandle(int handle);
// Width in pixels of the first length bytes of text, or, when vertical, its extent written
// top to bottom.
int GetDrawStringWidthToHandle(const std::string& text, int length, int handle,
                               bool vertical = false);
int DrawStringToHandle(int x, int y, const std::string& text, unsigned int colour, int handle);
int DrawExtendStringToHandle(int x, int y, double scaleX, double scaleY, const std::string& text,
                             unsigned int colour, int handle);

// The default font used by DrawString.
int ChangeFont(const std::string& face);
int ChangeFontType(int fontType);
int SetFontSize(int size);
int SetFontThickness(int thickness);
int DrawString(int x, int y, const std::string& text, unsigned int colour);
int GetDrawStringWidth(const std::string& text, int length);
