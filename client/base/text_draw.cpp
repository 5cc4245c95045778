/*
 * Draws outlined text anchored at a point, and measures or shortens text to fit a width. The
 * aligned functions turn the anchor into a top-left corner through AlignedCorner, then
 * DrawWithOutline lays shifted copies in the outline colour under the text. Font numbers are
 * resolved by FontHandle, so the fonts have to be loaded before anything is measured or drawn.
 */
#include "client/base/text_draw.h"

#include <vector>

#include "client/base/resources.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"
#include "kit/draw/text_boxes.h"

namespace {

constexpr const char* kEllipsis = "…";
constexpr int kThinOutline[][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr int kBoldOutline[][2] = {{-2, 0}, {2, 0},  {0, -2}, {0, 2},   {-1, -1},
                                   {1, -1}, {-1, 1}, {1, 1},  {-2, -1}, {2, 1}};

template <size_t N>
void DrawWithOutline(int x, int y, unsigned int colour, unsigned int outline, int font,
                     double scaleX, double scaleY, const std::string& text,
                     const int (&offsets)[N][2]) {
    int handle = FontHandle(font);
    // The outline belongs to the text: only the text itself counts where texts lie.
    SetTextBoxRecording(false);
    // The copies go first so that the text covers their middle. Offsets are added after scaling,
    // so the outline's reach does not grow with the text.
    for (const auto& offset : offsets) {
        DrawExtendStringToHandle(x + offset[0], y + offset[1], scaleX, scaleY, text, outline,
                                 handle);
    }
    SetTextBoxRecording(true);
    DrawExtendStringToHandle(x, y, scaleX, scaleY, text, colour, handle);
}

// The top-left corner that puts text of this size at (x, y) with the given alignment.
void AlignedCorner(int* x, int* y, int font, int align, double scaleX, double scaleY,
                   const std::string& text) {
    int handle = FontHandle(font);
    double width =
        GetDrawStringWidthToHandle(text, static_cast<int>(text.size()), handle, false) * scaleX;
    // Half the scaled width of "AA" stands in for half the text's height: a width of 16 at scale
    // 1.5 lifts the text by 12.
    int halfHeight =
        static_cast<int>(GetDrawStringWidthToHandle("AA", 2, handle, true) * scaleY * 0.5);
    // A width of 75 moves x left by 75 for right alignment, by 37 for centre and by 0 for left.
    int dx = 0;
    if (align > 0) dx = static_cast<int>(width);
    if (align == 0) dx = static_cast<int>(width * 0.5);
    *x -= dx;
    *y -= halfHeight;
}

}  // namespace

int TextWidth(int font, double scale, const std::string& text) {
    const int width =
        GetDrawStringWidthToHandle(text, static_cast<int>(text.size()), FontHandle(font), false);
    return static_cast<int>(width * scale);
}

std::string FitTextToWidth(int font, double scale, const std::string& text, int width) {
    if (text.empty() || TextWidth(font, scale, text) <= width) return text;
    // The longest prefix of whole characters that fits with the ellipsis, found by halving.
    std::vector<size_t> ends;  // the byte after each character
    for (size_t i = 1; i <= text.size(); ++i) {
        // In UTF-8 only continuation bytes have 10 as their top bits, so any other byte marks the
        // end of the character before it. "aé" takes 3 bytes and gives the ends 1 and 3.
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    }
    auto shortened = [&](size_t characters) {
        std::string head = text.substr(0, characters == 0 ? 0 : ends[characters - 1]);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        return head + kEllipsis;
    };
    // The whole text is already known to be too wide, so at least one character goes.
    size_t low = 0, high = ends.size() - 1;  // the answer lies in low..high (0: the ellipsis alone)
    while (low < high) {
        // Rounding up keeps middle above low, so the loop ends even when low and high are
        // neighbours. With 5 characters, high starts at 4 and 2 is tried first; if that fits, 3 is
        // next.
        const size_t middle = (low + high + 1) / 2;
        if (TextWidth(font, scale, shortened(middle)) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // When low is 0 the ellipsis is returned unmeasured, even if it is wider than the room.
    return shortened(low);
}

void DrawTextOutlined(int x, int y, unsigned int colour, int font, double scaleX, double scaleY,
                      const std::string& text) {
    int r, g, b;
    GetColor2(colour, &r, &g, &b);
    // The outline is the text's colour at a third of each channel: (255, 120, 0) gives (85, 40,
    // 0).
    DrawWithOutline(x, y, colour, GetColor(r / 3, g / 3, b / 3), font, scaleX, scaleY, text,
                    kThinOutline);
}

void DrawTextAlignedBold(int x, int y, unsigned int colour, int font, int align, double scaleX,
                         double scaleY, const std::string& text) {
    AlignedCorner(&x, &y, font, align, scaleX, scaleY, text);
    DrawWithOutline(x, y, colour, GetColor(0, 0, 0), font, scaleX, scaleY, text, kBoldOutline);
}

void DrawTextAligned(int x, int y, unsigned int colour, int font, int align, double scaleX,
                     double scaleY, const std::string& text) {
    AlignedCorner(&x, &y, font, align, scaleX, scaleY, text);
    DrawTextOutlined(x, y, colour, font, scaleX, scaleY, text);
}
