#pragma once
#include <string>
// Images and 2D drawing into the current draw target (the back buffer or an off-screen image).
// Image handles are positive integers; 0 and -1 draw nothing and never fail loudly.

constexpr int DX_SCREEN_BACK = -2;

constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;
constexpr int DX_BLENDMODE_ADD = 2;
constexpr int DX_BLENDMODE_MUL = 4;

constexpr int DX_DRAWMODE_NEAREST = 0;
constexpr int DX_DRAWMODE_BILINEAR = 1;

// Returns a handle, or -1 on failure.
int LoadGraph(const std::string& file, bool notUse3D = false);
// Cuts a picture into allNum pieces, xNum across, of xSize x ySize, into handles[0..allNum-1].
// Returns 0, or -1 (handles untouched) on failure.
int LoadDivGraph(const std::string& file, int allNum, int xNum, int yNum, int xSize, int ySize,
                 int* handles, bool notUse3D = false);
// A sub-image sharing the source's pixels. Returns -1 when the source is not an image.
int DerivationGraph(int x, int y, int width, int height, int source);
// An off-screen image usable as a draw target.
int MakeScreen(int width, int height, bool useAlpha = false);
int GetGraphSize(int handle, int* width, int* height);
int DeleteGraph(int handle);

int SetDrawScreen(int handle);
int ClearDrawScreen();
int SetDrawBlendMode(int mode, int value);
// Multiplies every drawn image and primitive by r, g, b / 255 (values clamped to 0..255).
int SetDrawBright(int r, int g, int b);
int SetDrawMode(int mode);

unsigned int GetColor(int r, int g, int b);
int GetColor2(unsigned int colour, int* r, int* g, int* b);

int DrawGraph(int x, int y, int handle, bool transparent);
int DrawGraphF(float x, float y, int handle, bool transparent);
int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, bool transparent);
int DrawExtendGraphF(float x1, float y1, float x2, float y2, int handle, bool transparent);
int DrawRectGraphF(float x, float y, int srcX, int srcY, int width, int height, int handle,
                   bool transparent, bool turn);
// Rotation by angle (radians) about the image's centre, which lands at (x, y); turn mirrors it.
int DrawRotaGraph(int x, int y, double scale, double angle, int handle, bool transparent,
                  bool turn = false);
int DrawRotaGraphF(float x, float y, double scale, double angle, int handle, bool transparent,
                   bool turn = false);
// As DrawRotaGraphF, about the image point (cx, cy), which lands at (x, y).
int DrawRotaGraph2F(float x, float y, float cx, float cy, double scale, double angle, int handle,
                    bool transparent, bool turn = false);
int DrawRectRotaGraphF(float x, float y, int srcX, int srcY, int width, int height, double scale,
                       double angle, int handle, bool transparent, bool turn = false);
int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, bool fill);
int DrawPixel(int x, int y, unsigned int colour);
