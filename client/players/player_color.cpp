/*
 * Works out a player's colour by choosing one of three brightness levels for each channel, and
 * passes colours on to the drawing kit.
 */
#include "client/players/player_color.h"

#include <algorithm>

#include "kit/draw/graphics.h"

namespace {

// Which channels of each player's colour are dark (Lo), bright (Hi) or halfway (Mid).
enum Level { Lo, Hi, Mid };
constexpr Level kChannels[8][3] = {
    {Lo, Hi, Hi}, {Hi, Lo, Lo}, {Hi, Hi, Lo},  {Lo, Hi, Lo},
    {Lo, Lo, Hi}, {Hi, Lo, Hi}, {Hi, Mid, Lo}, {Hi, Hi, Hi},
};

}  // namespace

Rgb PlayerColor(int index, int shift) {
    if (index < 0 || index > 7) return {};
    // A shift of -64 gives levels 0, 191 and 95; a shift of 64 gives 64, 255 and 159.
    const int lo = std::max(shift, 0);
    const int hi = 255 + std::min(shift, 0);
    // Indexed by Level, so the order must stay Lo, Hi, Mid.
    const int values[] = {lo, hi, (lo + hi) / 2};
    const auto& channels = kChannels[index];
    return {values[channels[0]], values[channels[1]], values[channels[2]]};
}

unsigned int ToKitColor(const Rgb& colour) {
    return GetColor(colour.r, colour.g, colour.b);
}

void SetDrawBrightRgb(const Rgb& colour) {
    SetDrawBright(colour.r, colour.g, colour.b);
}
