/*
 * Records how deep a living player has got and lights the map around the player. LiveUpdate passes
 * the speed from before the frame's move, so the lamp still follows the fall in the frame of a
 * landing.
 */
#include <algorithm>
#include <cmath>

#include "client/base/frame_state.h"
#include "client/players/player.h"
#include "client/players/tiers.h"
#include "client/world/map_draw.h"
#include "world/difficulty.h"

namespace {

// Falling fast dims the lamp from this speed on, and puts it out from kLampOutSpeed.
constexpr double kLampDimSpeed = 8;
constexpr double kLampOutSpeed = 15;
// Must equal kLampOutSpeed - kLampDimSpeed, so that the light fades to 0 just where it goes out.
constexpr double kLampDimRange = 7;

}  // namespace

void CPlayer::ReportDepth(double depth) {
    if (hp <= 0) return;
    deepestY = std::max(deepestY, depth);
    const int row = std::min(static_cast<int>(std::floor(depth / CellSize)), map.endDepth - 1);
    deepestRow = std::max(deepestRow, row);
    map.Reach(depth, !frameState.onlineActive || IsOnlineLocal());
}

void CPlayer::DepthAndLamp(double vy0) {
    if (hp <= 0) return;
    // A free fall records no depth until the player lands or enters a liquid.
    if (onGround || liquidFrames > 0) ReportDepth(y);
    if (vy0 >= kLampOutSpeed) return;
    const DifficultyValues& values = ValuesForDifficulty(map.difficulty);
    int strength = Tier(armourLevel).light * values.lampNumerator / kLampDenominator;
    // At speed 11.5 half the strength is left: (7 - 3.5) / 7.
    if (vy0 > kLampDimSpeed) {
        strength =
            static_cast<int>((kLampDimRange - (vy0 - kLampDimSpeed)) * strength / kLampDimRange);
    }
    map.AddLight(strength, x, y);
}
