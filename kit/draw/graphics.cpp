/*
 * Keeps the table of images and the current drawing state, and turns the public draw calls into
 * work for the software rasteriser. Draws by handle look up the image, settle a source rectangle
 * and a pivot, and meet in DrawPlaced, which builds the target-to-source mapping that DrawMapped
 * walks; boxes and pixels go to FillRectBlended instead. Both routes take blend and tint from
 * graphics.style, which the state setters rebuild after each change. KitGraphicsStart must run
 * before drawing, since until then there is no target.
 */
#include "kit/draw/graphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "kit/core/error_log.h"
#include "kit/draw/graphics_internal.h"

namespace {

// An image is a rectangle of a shared pixel buffer: a loaded picture, a piece cut from one, or
// an off-screen screen.
struct Image {
    // Pieces of one picture hold the same buffer, so the pixels live until the last piece is
    // deleted. Null marks a deleted slot.
    std::shared_ptr<PixelBuffer> buffer;
    PixelRect rect;
};

// target points at backBuffer inside this same struct or at a buffer kept alive by a slot of
// images, so a copied struct would still draw into the original.
struct GraphicsState {
    PixelBuffer backBuffer;
    std::vector<Image> images;  // handle h is images[h - 1]; deleted images keep an empty slot
    // The draw target: a buffer and the rectangle of it that drawing may touch, whose corner is
    // the target's (0, 0).
    PixelBuffer* target = nullptr;
    PixelRect targetRect;
    // Lets DeleteGraph notice that the image being deleted is the one drawn to.
    int targetHandle = DX_SCREEN_BACK;
    int blendMode = DX_BLENDMODE_NOBLEND;
    int blendValue = 255;
    int brightR = 255, brightG = 255, brightB = 255;
    bool bilinear = false;
    DrawStyle style;  // the state above as the rasteriser takes it, rebuilt when it changes
};

GraphicsState graphics;

// Leaves useAlpha alone, because DrawPlaced sets that for each draw on its own copy.
void RebuildStyle() {
    DrawStyle& s = graphics.style;
    switch (graphics.blendMode) {
        case DX_BLENDMODE_ALPHA:
            s.op = BlendOp::Over;
            break;
        case DX_BLENDMODE_ADD:
            s.op = BlendOp::Add;
            break;
        case DX_BLENDMODE_MUL:
            s.op = BlendOp::Multiply;
            break;
        // DX_BLENDMODE_NOBLEND and unknown modes both end here; they differ in strength, as an
        // unknown mode still uses blendValue.
        default:
            s.op = BlendOp::Over;
            break;
    }
    s.strength = graphics.blendMode == DX_BLENDMODE_NOBLEND ? 255 : graphics.blendValue;
    s.tintR = graphics.brightR;
    s.tintG = graphics.brightG;
    s.tintB = graphics.brightB;
    s.bilinear = graphics.bilinear;
}

// Copies the back buffer's present size, so it must run again after the buffer is replaced.
void TargetBackBuffer() {
    graphics.target = &graphics.backBuffer;
    graphics.targetRect = {0, 0, graphics.backBuffer.width, graphics.backBuffer.height};
    graphics.targetHandle = DX_SCREEN_BACK;
}

// The result points into the images vector and is good only until AddImage next grows it. Null for
// deleted slots and for handles out of range, which include DX_SCREEN_BACK.
const Image* FindImage(int handle) {
    if (handle <= 0 || handle > static_cast<int>(graphics.images.size())) return nullptr;
    const Image& image = graphics.images[handle - 1];
    return image.buffer ? &image : nullptr;
}

// Appends and never refills a deleted slot, so a stale handle cannot come to mean a newer image
// before the next KitGraphicsStart.
int AddImage(std::shared_ptr<PixelBuffer> buffer, const PixelRect& rect) {
    graphics.images.push_back(Image{std::move(buffer), rect});
    return static_cast<int>(graphics.images.size());
}

std::shared_ptr<PixelBuffer> LoadPicture(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    // One fixed 32-bit layout lets the loop below read each pixel as a single ARGB word, whatever
    // the file held.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    auto buffer = std::make_shared<PixelBuffer>(argb->w, argb->h, true);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // pitch counts bytes and may exceed four times the width, so rows are stepped as bytes
        // before the cast to pixels.
        const auto* in = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
        uint32_t* out = buffer->Row(y);
        for (int x = 0; x < argb->w; ++x) out[x] = Premultiply(in[x]);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return buffer;
}

// Where a draw's pixels come from and how the source maps onto the target: the source rectangle
// (in buffer pixels) is placed so that its point (pivotX, pivotY) lands on (x, y), after mirroring
// about the pivot (turn), scaling and turning clockwise by angle radians.
struct Placement {
    double x = 0, y = 0;
    double pivotX = 0, pivotY = 0;
    double scaleX = 1, scaleY = 1;
    double angle = 0;
    bool turn = false;
};

void DrawPlaced(const PixelBuffer& buffer, const PixelRect& src, const Placement& p,
                bool transparent, unsigned int rgb) {
    // An image cannot be drawn into its own buffer, as the blend would read pixels it has already
    // changed. Buffers are compared, so a piece cut from the current target is refused too.
    if (!graphics.target || &buffer == graphics.target) return;
    // The mapping below divides by both scales. Negative scales pass and mirror the image.
    if (p.scaleX == 0 || p.scaleY == 0 || !std::isfinite(p.scaleX) || !std::isfinite(p.scaleY))
        return;
    double c = 1, s = 0;
    if (p.angle != 0) {
        c = std::cos(p.angle);
        s = std::sin(p.angle);
    }
    double mirror = p.turn ? -1 : 1;
    double x = p.x + graphics.targetRect.x, y = p.y + graphics.targetRect.y;
    InverseMap map;
    // The inverse of the placement: for a target point it gives the source point, u = ux * x + uy
    // * y + u0 and likewise v. With x = 10, scaleX = 2 and no pivot or angle, ux = 0.5 and u0 =
    // -5, so the pixel centre 12.5 reads u = 1.25, texel 1. At angle 0, uy and vx are zero, which
    // selects the rasteriser's cheaper unturned path.
    map.ux = c / p.scaleX * mirror;
    map.uy = s / p.scaleX * mirror;
    map.u0 = p.pivotX - (map.ux * x + map.uy * y);
    map.vx = -s / p.scaleY;
    map.vy = c / p.scaleY;
    map.v0 = p.pivotY - (map.vx * x + map.vy * y);
    double corners[8];
    const double localX[4] = {0, static_cast<double>(src.width), 0, static_cast<double>(src.width)};
    const double localY[4] = {0, 0, static_cast<double>(src.height),
                              static_cast<double>(src.height)};
    // The forward placement of the four source corners, from which DrawMapped takes the box of
    // target pixels to visit. As y grows downwards, a quarter turn sends a point right of the
    // pivot to below it, which is clockwise.
    for (int i = 0; i < 4; ++i) {
        double qx = (localX[i] - p.pivotX) * mirror * p.scaleX;
        double qy = (localY[i] - p.pivotY) * p.scaleY;
        corners[2 * i] = x + qx * c - qy * s;
        corners[2 * i + 1] = y + qx * s + qy * c;
    }
    // A copy, so the per-draw alpha and tint do not leak into later draws.
    DrawStyle style = graphics.style;
    style.useAlpha = transparent;
    // The draw's own colour multiplies the brightness already in the style: brightness 128 with a
    // red of 128 gives 128 * 128 / 255 = 64. White would change nothing and is skipped.
    if ((rgb & 0xFFFFFF) != 0xFFFFFF) {
        style.tintR = style.tintR * static_cast<int>((rgb >> 16) & 255) / 255;
        style.tintG = style.tintG * static_cast<int>((rgb >> 8) & 255) / 255;
        style.tintB = style.tintB * static_cast<int>(rgb & 255) / 255;
    }
    DrawMapped(*graphics.target, graphics.targetRect, buffer, src, map, corners, style);
}

// The part of rectangle (x, y, w, h) of an image that lies inside it, in buffer pixels; the
// offset of the kept part from the requested corner goes to cutX, cutY.
bool SubRect(const Image& image, int x, int y, int w, int h, PixelRect* out, int* cutX, int* cutY) {
    // For an image 32 wide, x = -4 and w = 16 keep columns 0 to 11: x0 = 0, x1 = 12, and cutX = 4.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, image.rect.width), y1 = std::min(y + h, image.rect.height);
    // Also catches zero or negative sizes. The outputs stay unset, so callers must not read them
    // after false.
    if (x0 >= x1 || y0 >= y1) return false;
    *out = {image.rect.x + x0, image.rect.y + y0, x1 - x0, y1 - y0};
    *cutX = x0 - x;
    *cutY = y0 - y;
    return true;
}

// The pivot stays at (0, 0), so the image's top-left corner lands on (x, y).
int DrawImageAt(int handle, double x, double y, double scaleX, double scaleY, bool transparent) {
    const Image* image = FindImage(handle);
    if (!image) return -1;
    Placement p;
    p.x = x;
    p.y = y;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    DrawPlaced(*image->buffer, image->rect, p, transparent, 0xFFFFFF);
    return 0;
}

// The pivot is measured from the corner of the requested rectangle, not of the image. A request
// wholly outside the image draws nothing yet returns 0.
int DrawRectRotated(double x, double y, int srcX, int srcY, int width, int height, double pivotX,
                    double pivotY, double scale, double angle, int handle, bool transparent,
                    bool turn) {
    const Image* image = FindImage(handle);
    if (!image) return -1;
    PixelRect src;
    int cutX, cutY;
    if (!SubRect(*image, srcX, srcY, width, height, &src, &cutX, &cutY)) return 0;
    Placement p;
    p.x = x;
    p.y = y;
    // Clipping moved the source corner, so the pivot moves back by the same amount and the kept
    // pixels land where they would have without clipping. A pivot of 8 with 4 columns cut becomes
    // 4.
    p.pivotX = pivotX - cutX;
    p.pivotY = pivotY - cutY;
    p.scaleX = p.scaleY = scale;
    p.angle = angle;
    p.turn = turn;
    DrawPlaced(*image->buffer, src, p, transparent, 0xFFFFFF);
    return 0;
}

int DrawWhole(double x, double y, double pivotX, double pivotY, double scale, double angle,
              int handle, bool transparent, bool turn) {
    const Image* image = FindImage(handle);
    if (!image) return -1;
    return DrawRectRotated(x, y, 0, 0, image->rect.width, image->rect.height, pivotX, pivotY, scale,
                           angle, handle, transparent, turn);
}

uint32_t ColourOf(unsigned int colour) {
    return colour & 0x00FFFFFFu;
}

}  // namespace

// ---- internal ----

void KitGraphicsStart(int width, int height) {
    // Releases the old images and clears the target. The steps then run in this order because
    // TargetBackBuffer reads the new buffer's size.
    graphics = GraphicsState();
    graphics.backBuffer = PixelBuffer(width, height, false);
    TargetBackBuffer();
    RebuildStyle();
}

void KitGraphicsEnd() {
    // The target is null afterwards, so later draws do nothing until the next start.
    graphics = GraphicsState();
}

PixelBuffer& KitBackBuffer() {
    return graphics.backBuffer;
}

void KitDrawBuffer(const PixelBuffer& image, double x, double y, double scaleX, double scaleY,
                   unsigned int rgb) {
    Placement p;
    p.x = x;
    p.y = y;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    DrawPlaced(image, PixelRect{0, 0, image.width, image.height}, p, true, rgb);
}

// ---- images ----

int LoadGraph(const std::string& file, bool) {
    auto buffer = LoadPicture(file);
    if (!buffer) return -1;
    // Read the size before the move below empties buffer.
    PixelRect rect{0, 0, buffer->width, buffer->height};
    return AddImage(std::move(buffer), rect);
}

int LoadDivGraph(const std::string& file, int allNum, int xNum, int yNum, int xSize, int ySize,
                 int* handles, bool) {
    // This check and the load come before the first write to handles, which keeps the array
    // untouched on failure.
    if (allNum <= 0 || xNum <= 0 || yNum <= 0 || xSize <= 0 || ySize <= 0 || !handles ||
        allNum > xNum * yNum)
        return -1;
    auto buffer = LoadPicture(file);
    if (!buffer || buffer->width < xNum * xSize || buffer->height < yNum * ySize) return -1;
    for (int k = 0; k < allNum; ++k) {
        // Pieces run left to right, then down. With xNum = 4 and 32 x 32 pieces, k = 5 starts at
        // (32, 32).
        handles[k] = AddImage(buffer, PixelRect{k % xNum * xSize, k / xNum * ySize, xSize, ySize});
    }
    return 0;
}

// The piece must lie wholly inside the source; nothing is clipped. Offsets add to the source's own
// corner, so a piece can be cut from a piece, and it outlives its source.
int DerivationGraph(int x, int y, int width, int height, int source) {
    const Image* image = FindImage(source);
    if (!image || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > image->rect.width ||
        y + height > image->rect.height)
        return -1;
    // AddImage may move the vector that image points into, so the buffer and rectangle are both
    // taken before it grows.
    std::shared_ptr<PixelBuffer> buffer = image->buffer;
    return AddImage(std::move(buffer),
                    PixelRect{image->rect.x + x, image->rect.y + y, width, height});
}

// With useAlpha the screen starts fully transparent, otherwise opaque black.
int MakeScreen(int width, int height, bool useAlpha) {
    if (width <= 0 || height <= 0) return -1;
    return AddImage(std::make_shared<PixelBuffer>(width, height, useAlpha),
                    PixelRect{0, 0, width, height});
}

int GetGraphSize(int handle, int* width, int* height) {
    int w, h;
    if (handle == DX_SCREEN_BACK) {
        w = graphics.backBuffer.width;
        h = graphics.backBuffer.height;
    } else if (const Image* image = FindImage(handle)) {
        w = image->rect.width;
        h = image->rect.height;
    } else {
        return -1;
    }
    if (width) *width = w;
    if (height) *height = h;
    return 0;
}

int DeleteGraph(int handle) {
    if (!FindImage(handle)) return -1;
    Image& image = graphics.images[handle - 1];
    // target is a raw pointer, so drawing must leave this image before its slot lets go of the
    // buffer.
    if (graphics.targetHandle == handle) TargetBackBuffer();
    // The empty slot stays in place because removing it would renumber later handles.
    image = Image();
    return 0;
}

// ---- draw state ----

bool KitDrawingToBackBuffer() {
    return graphics.target == &graphics.backBuffer;
}

int SetDrawScreen(int handle) {
    if (handle == DX_SCREEN_BACK) {
        TargetBackBuffer();
        return 0;
    }
    const Image* image = FindImage(handle);
    if (!image) return -1;
    // The slot in images keeps this buffer alive while it is the target. A bad handle returns
    // earlier and leaves the old target in force.
    graphics.target = image->buffer.get();
    graphics.targetRect = image->rect;
    graphics.targetHandle = handle;
    return 0;
}

int ClearDrawScreen() {
    if (!graphics.target) return -1;
    // Ignores blend and brightness. Zero means transparent in a buffer with alpha; FillBuffer
    // makes it opaque black in one without.
    FillBuffer(*graphics.target, graphics.targetRect, 0);
    return 0;
}

int SetDrawBlendMode(int mode, int value) {
    graphics.blendMode = mode;
    graphics.blendValue = std::clamp(value, 0, 255);
    RebuildStyle();
    return 0;
}

int SetDrawBright(int r, int g, int b) {
    graphics.brightR = std::clamp(r, 0, 255);
    graphics.brightG = std::clamp(g, 0, 255);
    graphics.brightB = std::clamp(b, 0, 255);
    RebuildStyle();
    return 0;
}

int SetDrawMode(int mode) {
    graphics.bilinear = mode == DX_DRAWMODE_BILINEAR;
    RebuildStyle();
    return 0;
}

unsigned int GetColor(int r, int g, int b) {
    return (static_cast<unsigned>(std::clamp(r, 0, 255)) << 16) |
           (static_cast<unsigned>(std::clamp(g, 0, 255)) << 8) |
           static_cast<unsigned>(std::clamp(b, 0, 255));
}

int GetColor2(unsigned int colour, int* r, int* g, int* b) {
    if (r) *r = static_cast<int>((colour >> 16) & 255);
    if (g) *g = static_cast<int>((colour >> 8) & 255);
    if (b) *b = static_cast<int>(colour & 255);
    return 0;
}

// ---- draw forms ----

int DrawGraph(int x, int y, int handle, bool transparent) {
    return DrawImageAt(handle, x, y, 1, 1, transparent);
}

// At scale 1 the rasteriser rounds the position to a whole pixel even under bilinear filtering: x
// = 10.6 lands at 11.
int DrawGraphF(float x, float y, int handle, bool transparent) {
    return DrawImageAt(handle, x, y, 1, 1, transparent);
}

// The second corner is exclusive: an image 64 wide from 100 to 228 gets scale 2. Swapped corners
// give a negative scale and so a mirrored image; equal ones give scale 0 and draw nothing.
int DrawExtendGraphF(float x1, float y1, float x2, float y2, int handle, bool transparent) {
    const Image* image = FindImage(handle);
    if (!image) return -1;
    return DrawImageAt(handle, x1, y1, (x2 - x1) / image->rect.width,
                       (y2 - y1) / image->rect.height, transparent);
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    return DrawExtendGraphF(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                            static_cast<float>(y2), handle, transparent);
}

int DrawRectGraphF(float x, float y, int srcX, int srcY, int width, int height, int handle,
                   bool transparent, bool turn) {
    // Mirrored about the rectangle's vertical centre line, which stays in place.
    return DrawRectRotated(x + width * 0.5, y, srcX, srcY, width, height, width * 0.5, 0, 1, 0,
                           handle, transparent, turn);
}

int DrawRotaGraphF(float x, float y, double scale, double angle, int handle, bool transparent,
                   bool turn) {
    const Image* image = FindImage(handle);
    if (!image) return -1;
    return DrawWhole(x, y, image->rect.width * 0.5, image->rect.height * 0.5, scale, angle, handle,
                     transparent, turn);
}

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, bool transparent,
                  bool turn) {
    return DrawRotaGraphF(static_cast<float>(x), static_cast<float>(y), scale, angle, handle,
                          transparent, turn);
}

int DrawRotaGraph2F(float x, float y, float cx, float cy, double scale, double angle, int handle,
                    bool transparent, bool turn) {
    return DrawWhole(x, y, cx, cy, scale, angle, handle, transparent, turn);
}

// The pivot is the centre of the rectangle asked for, even where part of it falls outside the
// image.
int DrawRectRotaGraphF(float x, float y, int srcX, int srcY, int width, int height, double scale,
                       double angle, int handle, bool transparent, bool turn) {
    return DrawRectRotated(x, y, srcX, srcY, width, height, width * 0.5, height * 0.5, scale, angle,
                           handle, transparent, turn);
}

// The box covers x1 up to but not including x2, and likewise in y, with the corners accepted in
// either order.
int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, bool fill) {
    if (!graphics.target) return -1;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int ox = graphics.targetRect.x, oy = graphics.targetRect.y;
    auto fillRect = [&](int a, int b, int c, int d) {
        FillRectBlended(*graphics.target, graphics.targetRect, a + ox, b + oy, c + ox, d + oy,
                        ColourOf(colour), graphics.style);
    };
    // A box at most two pixels thick is all outline. Drawn as four edges, one a single pixel wide
    // would have its sides blended twice.
    if (fill || x2 - x1 <= 2 || y2 - y1 <= 2) {
        fillRect(x1, y1, x2, y2);
    } else {
        // The edges share no pixel, so corners are not blended twice. For (0, 0) to (10, 10) the
        // top and bottom take rows 0 and 9, and the sides take rows 1 to 8.
        fillRect(x1, y1, x2, y1 + 1);
        fillRect(x1, y2 - 1, x2, y2);
        fillRect(x1, y1 + 1, x1 + 1, y2 - 1);
        fillRect(x2 - 1, y1 + 1, x2, y2 - 1);
    }
    return 0;
}

int DrawPixel(int x, int y, unsigned int colour) {
    return DrawBox(x, y, x + 1, y + 1, colour, true);
}
