#include "kit/draw/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "kit/core/error_log.h"
#include "kit/draw/font_internal.h"
#include "kit/draw/graphics_internal.h"
#include "kit/draw/text_boxes_internal.h"

namespace {

// System fonts, in order of preference: the default face before any ChangeFont, and the faces
// that supply the characters a font lacks (Japanese text in a Latin-only face). VL PGothic
// comes with the project's dependencies; the others are used when present.
const char* const kSystemFontFiles[] = {
    "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr int kBoldAboveThickness = 6;
constexpr int kDefaultFontSize = 16;
constexpr int kDefaultThickness = 6;
// The rasterised-text cache keeps at most this many pixels (4 bytes each) before it drops the
// texts unused the longest.
constexpr size_t kTextCachePixelBudget = 8u << 20;

struct FontSpec {
    std::string file;
    int size;
    bool bold;
    bool operator<(const FontSpec& o) const {
        return std::tie(file, size, bold) < std::tie(o.file, o.size, o.bold);
    }
};

struct Font {
    std::vector<TTF_Font*> faces;  // the chosen face first, then the fallbacks once needed
    int size = 0;       // the cell height asked for: a line of text is this many pixels tall
    int pointSize = 0;  // the size the faces are opened at so that their lines fit the cell
    bool bold = false;
    size_t fallbacksTried = 0;  // system faces opened so far, one more each time a character lacks
    bool antialiased = true;
    int height = 0;
};

struct CachedText {
    std::string key;
    PixelBuffer image;  // white, the coverage in alpha, cut to the inked part
    int offsetX = 0;    // where the image's corner lies from the text's top-left corner
    int offsetY = 0;
    int width = 0;  // the text's advance width
};

struct FontState {
    bool ttfStarted = false;
    std::map<std::string, std::string> faceFiles;  // face (family) name -> TrueType file
    std::map<FontSpec, TTF_Font*> openFaces;
    std::vector<std::unique_ptr<Font>> fonts;  // handle h is fonts[h - 1]
    std::list<CachedText> cache;               // most recently used first
    std::unordered_map<std::string, std::list<CachedText>::iterator> cacheIndex;
    size_t cachePixels = 0;
    std::string keyBuffer;
    // The default font used by DrawString; remade when one of its settings changed.
    std::string defaultFace;
    int defaultSize = kDefaultFontSize;
    int defaultThickness = kDefaultThickness;
    int defaultType = DX_FONTTYPE_NORMAL;
    int defaultHandle = -1;
    bool defaultStale = true;
};

FontState fontState;

bool StartTtf() {
    if (fontState.ttfStarted) return true;
    if (TTF_Init() != 0) {
        ErrorLogAdd(std::string("TrueType start failed: ") + TTF_GetError());
        return false;
    }
    fontState.ttfStarted = true;
    return true;
}

TTF_Font* OpenFace(const std::string& file, int size, bool bold) {
    FontSpec spec{file, size, bold};
    auto found = fontState.openFaces.find(spec);
    if (found != fontState.openFaces.end()) return found->second;
    TTF_Font* face = TTF_OpenFont(file.c_str(), size);
    if (face && bold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    if (face) TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    fontState.openFaces[spec] = face;  // a failure is remembered too, and not retried
    return face;
}

Font* FindFont(int handle) {
    if (handle <= 0 || handle > static_cast<int>(fontState.fonts.size())) return nullptr;
    return fontState.fonts[handle - 1].get();
}

// Decodes one UTF-8 character at text[i], advancing i; malformed bytes read as U+FFFD.
Uint32 NextCodePoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int extra = lead < 0x80         ? 0
                : (lead >> 5) == 6  ? 1
                : (lead >> 4) == 14 ? 2
                : (lead >> 3) == 30 ? 3
                                    : -1;
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    Uint32 cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// The text cut into runs that one face draws: each character goes to the first face that has
// it (the chosen face when none has).
struct Run {
    TTF_Font* face;
    std::string text;
};

// The face that draws cp: the first of the font's faces that has it, opening further system
// faces only when none of those has it; the chosen face when no face has it.
TTF_Font* FaceFor(Font& font, Uint32 cp) {
    for (TTF_Font* face : font.faces) {
        if (TTF_GlyphIsProvided32(face, cp)) return face;
    }
    while (font.fallbacksTried < std::size(kSystemFontFiles)) {
        TTF_Font* extra =
            OpenFace(kSystemFontFiles[font.fallbacksTried++], font.pointSize, font.bold);
        if (!extra || std::find(font.faces.begin(), font.faces.end(), extra) != font.faces.end())
            continue;
        font.faces.push_back(extra);
        if (TTF_GlyphIsProvided32(extra, cp)) return extra;
    }
    return font.faces.empty() ? nullptr : font.faces[0];
}

std::vector<Run> SplitRuns(Font& font, const std::string& text) {
    std::vector<Run> runs;
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        Uint32 cp = NextCodePoint(text, i);
        TTF_Font* face = FaceFor(font, cp);
        if (runs.empty() || runs.back().face != face) runs.push_back(Run{face, {}});
        runs.back().text.append(text, start, i - start);
    }
    return runs;
}

int RunWidth(const Run& run) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(run.face, run.text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Cuts the rasterised text down to its inked pixels plus a clear border of one pixel (so that
// bilinear scaling still fades the edges out), which most drawing then never visits.
void CropToInk(CachedText* text) {
    const PixelBuffer& full = text->image;
    int x0 = full.width, y0 = full.height, x1 = -1, y1 = -1;
    for (int y = 0; y < full.height; ++y) {
        const uint32_t* row = full.Row(y);
        for (int x = 0; x < full.width; ++x) {
            if (row[x] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        text->image = PixelBuffer();
        return;
    }
    x0 = std::max(x0 - 1, 0);
    y0 = std::max(y0 - 1, 0);
    x1 = std::min(x1 + 1, full.width - 1);
    y1 = std::min(y1 + 1, full.height - 1);
    PixelBuffer cropped(x1 - x0 + 1, y1 - y0 + 1, true);
    for (int y = 0; y < cropped.height; ++y) {
        std::copy_n(full.Row(y0 + y) + x0, cropped.width, cropped.Row(y));
    }
    text->image = std::move(cropped);
    text->offsetX = x0;
    text->offsetY = y0;
}

// One run as its face renders it, in ARGB, with the row its top lands on in the text's image.
struct RenderedRun {
    SDL_Surface* pixels;
    int top;
};

void Rasterise(Font& font, const std::string& text, CachedText* out) {
    std::vector<Run> runs = SplitRuns(font, text);
    int width = 0, ascent = 0;
    for (const Run& run : runs) {
        width += RunWidth(run);
        ascent = std::max(ascent, TTF_FontAscent(run.face));
    }
    out->width = width;
    if (width <= 0) return;
    // A face renders its glyphs whole: descenders reaching below the face's own descent (a "g" of
    // VL PGothic at most sizes) make its picture taller than the line, and the image takes that
    // height so that no lower edge is cut.
    const SDL_Color white{255, 255, 255, 255};
    std::vector<RenderedRun> rendered;
    int height = font.height;
    for (const Run& run : runs) {
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(run.face, run.text.c_str(), white);
        SDL_Surface* argb =
            drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(drawn);
        const int top = ascent - TTF_FontAscent(run.face);
        rendered.push_back({argb, top});
        if (argb) height = std::max(height, top + argb->h);
    }
    out->image = PixelBuffer(width, height, true);
    int penX = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        SDL_Surface* argb = rendered[i].pixels;
        const int top = rendered[i].top;
        if (argb) {
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                const auto* in =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      static_cast<size_t>(y) * argb->pitch);
                uint32_t* row = out->image.Row(top + y);
                for (int x = 0; x < argb->w && penX + x < width; ++x) {
                    uint32_t alpha = in[x] >> 24;
                    if (!font.antialiased) alpha = alpha >= 128 ? 255 : 0;
                    if (alpha) row[penX + x] = alpha * 0x01010101u;  // white, premultiplied
                }
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
        penX += RunWidth(runs[i]);
    }
    CropToInk(out);
}

// The rasterised text, from the cache or made now; the least recently used texts are dropped
// once the cache holds more than its budget.
const CachedText* CachedTextFor(int handle, const std::string& text) {
    Font* font = FindFont(handle);
    if (!font) return nullptr;
    std::string& key = fontState.keyBuffer;
    key.assign(reinterpret_cast<const char*>(&handle), sizeof handle);
    key.append(text);
    auto found = fontState.cacheIndex.find(key);
    if (found != fontState.cacheIndex.end()) {
        fontState.cache.splice(fontState.cache.begin(), fontState.cache, found->second);
        return &*found->second;
    }
    fontState.cache.emplace_front();
    CachedText& entry = fontState.cache.front();
    entry.key = key;
    Rasterise(*font, text, &entry);
    fontState.cachePixels += entry.image.pixels.size();
    fontState.cacheIndex.emplace(entry.key, fontState.cache.begin());
    while (fontState.cachePixels > kTextCachePixelBudget && fontState.cache.size() > 1) {
        CachedText& oldest = fontState.cache.back();
        fontState.cachePixels -= oldest.image.pixels.size();
        fontState.cacheIndex.erase(oldest.key);
        fontState.cache.pop_back();
    }
    return &entry;
}

void ForgetCachedTexts(int handle) {
    for (auto it = fontState.cache.begin(); it != fontState.cache.end();) {
        int owner;
        std::memcpy(&owner, it->key.data(), sizeof owner);
        if (owner == handle) {
            fontState.cachePixels -= it->image.pixels.size();
            fontState.cacheIndex.erase(it->key);
            it = fontState.cache.erase(it);
        } else {
            ++it;
        }
    }
}

std::string FileForFace(const std::string& face) {
    auto found = fontState.faceFiles.find(face);
    if (found != fontState.faceFiles.end()) return found->second;
    for (const char* file : kSystemFontFiles) {
        if (SDL_RWops* probe = SDL_RWFromFile(file, "rb")) {
            SDL_RWclose(probe);
            return file;
        }
    }
    return {};
}

int DefaultFont() {
    if (fontState.defaultStale) {
        if (fontState.defaultHandle > 0) DeleteFontToHandle(fontState.defaultHandle);
        fontState.defaultHandle =
            CreateFontToHandle(fontState.defaultFace, fontState.defaultSize,
                               fontState.defaultThickness, fontState.defaultType);
        fontState.defaultStale = false;
    }
    return fontState.defaultHandle;
}

std::string Prefix(const std::string& text, int length) {
    size_t n = std::min(text.size(), static_cast<size_t>(std::max(length, 0)));
    // Never cut a character in two.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

}  // namespace

void KitFontsEnd() {
    for (auto& [spec, face] : fontState.openFaces) {
        if (face) TTF_CloseFont(face);
    }
    bool started = fontState.ttfStarted;
    fontState = FontState();
    if (started) TTF_Quit();
}

int KitDefaultFontHeight() {
    Font* font = FindFont(DefaultFont());
    return font ? font->height : 0;
}

int AddFontResourceExA(const std::string& file) {
    if (!StartTtf()) return 0;
    TTF_Font* probe = TTF_OpenFont(file.c_str(), kDefaultFontSize);
    if (!probe) return 0;
    const char* family = TTF_FontFaceFamilyName(probe);
    int faces = static_cast<int>(std::max(1L, TTF_FontFaces(probe)));
    if (family) fontState.faceFiles[family] = file;
    // Also under the file's own name, so a face file named for its face is found by that name
    // even when the family inside it is called otherwise.
    size_t slash = file.find_last_of('/');
    std::string stem = file.substr(slash == std::string::npos ? 0 : slash + 1);
    stem = stem.substr(0, stem.find('.'));
    if (!stem.empty()) fontState.faceFiles.emplace(stem, file);
    TTF_CloseFont(probe);
    return faces;
}

int CreateFontToHandle(const std::string& face, int size, int thickness, int fontType) {
    if (!StartTtf()) return -1;
    if (size <= 0) size = kDefaultFontSize;
    bool bold = thickness > kBoldAboveThickness;
    auto font = std::make_unique<Font>();
    std::string file = FileForFace(face);
    font->size = size;
    font->pointSize = size;
    font->bold = bold;
    if (TTF_Font* chosen = file.empty() ? nullptr : OpenFace(file, size, bold)) {
        // A size names the height of a line, ascent and descent together; TrueType sizes name
        // the em, which is smaller. Shrink the face until its lines fit, so that layouts made
        // for the size keep their text inside them.
        int lineHeight = TTF_FontHeight(chosen);
        if (lineHeight > size) {
            font->pointSize = std::max(1, size * size / lineHeight);
            if (TTF_Font* fitted = OpenFace(file, font->pointSize, bold)) chosen = fitted;
        }
        font->faces.push_back(chosen);
    } else {
        FaceFor(*font, 'A');  // the first system face there is
    }
    if (font->faces.empty()) return -1;
    font->antialiased = fontType != DX_FONTTYPE_NORMAL;
    font->height = TTF_FontHeight(font->faces[0]);
    fontState.fonts.push_back(std::move(font));
    return static_cast<int>(fontState.fonts.size());
}

int DeleteFontToHandle(int handle) {
    if (!FindFont(handle)) return -1;
    ForgetCachedTexts(handle);
    fontState.fonts[handle - 1].reset();
    return 0;
}

int GetDrawStringWidthToHandle(const std::string& text, int length, int handle, bool vertical) {
    Font* font = FindFont(handle);
    if (!font) return -1;
    std::string shown = Prefix(text, length);
    if (vertical) {
        // Written top to bottom, a full-width character takes one cell of the font's size and a
        // half-width one (ASCII, half-width katakana) half a cell.
        int halfCells = 0;
        for (size_t i = 0; i < shown.size();) {
            Uint32 c = NextCodePoint(shown, i);
            bool halfWidth = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
            halfCells += halfWidth ? 1 : 2;
        }
        return halfCells * font->size / 2;
    }
    const CachedText* cached = CachedTextFor(handle, shown);
    return cached ? cached->width : -1;
}

int DrawStringToHandle(int x, int y, const std::string& text, unsigned int colour, int handle) {
    return DrawExtendStringToHandle(x, y, 1.0, 1.0, text, colour, handle);
}

int DrawExtendStringToHandle(int x, int y, double scaleX, double scaleY, const std::string& text,
                             unsigned int colour, int handle) {
    const CachedText* cached = CachedTextFor(handle, text);
    if (!cached) return -1;
    if (cached->image.width > 0) {
        const double left = x + cached->offsetX * scaleX;
        const double top = y + cached->offsetY * scaleY;
        KitDrawBuffer(cached->image, left, top, scaleX, scaleY, colour & 0xFFFFFFu);
        if (KitDrawingToBackBuffer()) {
            KitRecordTextBox(static_cast<int>(left), static_cast<int>(top),
                             static_cast<int>(left + cached->image.width * scaleX + 0.5),
                             static_cast<int>(top + cached->image.height * scaleY + 0.5), text);
        }
    }
    return 0;
}

int ChangeFont(const std::string& face) {
    fontState.defaultFace = face;
    fontState.defaultStale = true;
    return 0;
}

int ChangeFontType(int fontType) {
    fontState.defaultType = fontType;
    fontState.defaultStale = true;
    return 0;
}

int SetFontSize(int size) {
    fontState.defaultSize = size;
    fontState.defaultStale = true;
    return 0;
}

int SetFontThickness(int thickness) {
    fontState.defaultThickness = thickness;
    fontState.defaultStale = true;
    return 0;
}

int DrawString(int x, int y, const std::string& text, unsigned int colour) {
    return DrawStringToHandle(x, y, text, colour, DefaultFont());
}

int GetDrawStringWidth(const std::string& text, int length) {
    return GetDrawStringWidthToHandle(text, length, DefaultFont());
}
