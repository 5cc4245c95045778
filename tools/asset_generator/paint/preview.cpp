/*
 * Lays pictures or sounds out on one sheet and returns what WritePng reports. Chips and pictures
 * are placed first and enlarged last, so their layout numbers are in unscaled pixels. Sounds are
 * drawn at final size, one band each: a column covers a fixed stretch of time and joins a peak bar
 * to a spectrum strip, computed directly around the column's middle.
 */
#include "tools/asset_generator/paint/preview.h"

#include <algorithm>
#include <cmath>

#include "tools/asset_generator/paint/tile_painting.h"

namespace {
Rgba Checker(int x, int y) {
    return ((x / 8 + y / 8) % 2) ? Opaque(70, 70, 80) : Opaque(100, 100, 112);
}
}  // namespace

bool WriteChipPreview(const std::vector<NamedImage>& chips, const std::string& path) {
    const int block = kTile * 3 + 8, across = 6, scale = 2;
    // Rounds up: 7 chips give (7 + 5) / 6 = 2 rows.
    int rows = (static_cast<int>(chips.size()) + across - 1) / across;
    Image sheet(across * block, rows * block, Opaque(20, 20, 24));
    for (size_t i = 0; i < chips.size(); ++i) {
        // Takes the fifth 32 x 32 square of the chip sheet. A block is 96 pixels of repeats plus a
        // 4-pixel margin on each side.
        Image tile = chips[i].image.Crop(0, kTile * 4, kTile, kTile);
        int ox = static_cast<int>(i % across) * block + 4,
            oy = static_cast<int>(i / across) * block + 4;
        for (int ty = 0; ty < 3; ++ty)
            for (int tx = 0; tx < 3; ++tx) sheet.Paste(tile, ox + tx * kTile, oy + ty * kTile);
    }
    return WritePng(sheet.Enlarged(scale), path);
}

bool WritePicturePreview(const std::vector<NamedImage>& pictures, int scale,
                         const std::string& path) {
    int width = 0, height = 4;
    for (const NamedImage& p : pictures) {
        width = std::max(width, p.image.Width() + 8);
        height += p.image.Height() + 4;
    }
    Image sheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.Set(x, y, Checker(x, y));
    int y = 4;
    for (const NamedImage& p : pictures) {
        // Composite rather than Paste, so the checkerboard shows through transparent pixels.
        sheet.Composite(p.image, 4, y);
        y += p.image.Height() + 4;
    }
    return WritePng(sheet.Enlarged(scale), path);
}

namespace {
constexpr int kBins = 96;
constexpr int kFrame = 2048;

// Magnitudes of kBins log-spaced frequencies (40 Hz .. 16 kHz) around sample centre.
std::vector<double> Spectrum(const std::vector<double>& s, long centre) {
    std::vector<double> out(kBins);
    for (int b = 0; b < kBins; ++b) {
        // Equal steps in b multiply f equally: b = 0 gives 40 Hz and b = 95 gives 40 * 400 = 16000
        // Hz.
        double f = 40.0 * std::pow(400.0, b / (kBins - 1.0));
        double w = 2 * 3.14159265358979 * f / 44100.0;
        double re = 0, im = 0;
        for (int i = 0; i < kFrame; ++i) {
            long at = centre - kFrame / 2 + i;
            // Positions beyond either end count as silence, so columns near the ends can still be
            // measured.
            if (at < 0 || at >= static_cast<long>(s.size())) continue;
            double hann = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * i / kFrame);
            re += s[at] * hann * std::cos(w * i);
            im += s[at] * hann * std::sin(w * i);
        }
        // A Hann window averages 0.5 and a sine correlates at half its amplitude, so dividing by
        // kFrame / 4 brings a steady tone back to about its amplitude.
        out[b] = std::sqrt(re * re + im * im) / (kFrame / 4);
    }
    return out;
}
}  // namespace

bool WriteSoundPreview(const std::vector<SoundPreviewEntry>& sounds, double secondsPerPixel,
                       const std::string& path) {
    const int bandHeight = 40 + kBins + 6;
    int width = 0;
    for (const SoundPreviewEntry& e : sounds)
        width =
            std::max(width, static_cast<int>(e.samples->size() / (secondsPerPixel * 44100)) + 1);
    Image sheet(width, bandHeight * static_cast<int>(sounds.size()), Opaque(12, 12, 16));
    for (size_t k = 0; k < sounds.size(); ++k) {
        const std::vector<double>& s = *sounds[k].samples;
        int top = static_cast<int>(k) * bandHeight;
        // Samples per column, possibly fractional: 0.01 seconds gives 441. secondsPerPixel must be
        // above zero.
        double step = secondsPerPixel * 44100;
        for (int x = 0; x * step < s.size(); ++x) {
            double peak = 0;
            for (size_t i = static_cast<size_t>(x * step);
                 i < std::min(s.size(), static_cast<size_t>((x + 1) * step)); ++i)
                peak = std::max(peak, std::abs(s[i]));
            int h = static_cast<int>(peak * 38);
            for (int y = 0; y < h; ++y)
                sheet.Set(x, top + 38 - y,
                          peak > 0.89 ? Opaque(255, 60, 60) : Opaque(120, 220, 140));
            std::vector<double> spectrum = Spectrum(s, static_cast<long>((x + 0.5) * step));
            for (int b = 0; b < kBins; ++b) {
                // The 1e-9 keeps the logarithm finite on silence. Next, -70 dB or less maps to 0,
                // -35 dB to 127 and 0 dB to 255.
                double db = 20 * std::log10(spectrum[b] + 1e-9);
                int v = static_cast<int>(std::clamp((db + 70) / 70 * 255, 0.0, 255.0));
                sheet.Set(x, top + 40 + kBins - 1 - b,
                          Opaque(v, v * 3 / 4, 255 - v / 2 > 255 ? 255 : v / 3 + 20));
            }
        }
    }
    return WritePng(sheet, path);
}
