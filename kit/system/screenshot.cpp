/*
 * Holds a copy of the last presented picture and gives it out as raw pixels or as a PNG.
 * ScreenFlip calls KitKeepPresented; until then PresentedPixels and WritePicture read the live
 * back buffer instead. KitForgetPresented returns to that state when the kit starts or ends.
 */
#include "kit/system/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#include "kit/core/write_failures.h"
#include "kit/draw/graphics_internal.h"

namespace {
// The picture last presented, kept for screenshots.
PixelBuffer presented;
bool presentedValid = false;
}  // namespace

void KitKeepPresented() {
    presented.pixels = KitBackBuffer().pixels;  // same size every time: a plain copy
    presented.width = KitBackBuffer().width;
    presented.height = KitBackBuffer().height;
    presentedValid = true;
}

void KitForgetPresented() {
    presented = PixelBuffer();
    presentedValid = false;
}

const std::uint32_t* PresentedPixels(int* width, int* height) {
    const PixelBuffer& picture = presentedValid ? presented : KitBackBuffer();
    *width = picture.width;
    *height = picture.height;
    // An empty buffer gives nullptr, though width and height have already been set.
    return picture.pixels.empty() ? nullptr : picture.pixels.data();
}

namespace {
bool WritePicture(const std::string& path) {
    const PixelBuffer& picture = presentedValid ? presented : KitBackBuffer();
    if (picture.width <= 0 || picture.height <= 0) return false;
    SDL_Surface* rgb =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) return false;
    SDL_LockSurface(rgb);
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* in = picture.Row(y);
        // Rows are stepped by pitch because SDL may pad them beyond 3 * width bytes.
        auto* out = static_cast<uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
        for (int x = 0; x < picture.width; ++x) {
            // The alpha is dropped: 0xFF102030 is written as the bytes 0x10, 0x20, 0x30, the order
            // RGB24 asks for.
            out[3 * x] = static_cast<uint8_t>(in[x] >> 16);
            out[3 * x + 1] = static_cast<uint8_t>(in[x] >> 8);
            out[3 * x + 2] = static_cast<uint8_t>(in[x]);
        }
    }
    SDL_UnlockSurface(rgb);
    bool saved = IMG_SavePNG(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return saved;
}
}  // namespace

bool SaveScreenshot(const std::string& path) {
    if (WritePicture(path)) return true;
    ReportWriteFailure(path);
    return false;
}
