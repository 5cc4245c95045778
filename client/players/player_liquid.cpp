#include <algorithm>
#include <cmath>

#include "client/input/input.h"
#include "client/players/map_collision.h"
#include "client/players/player.h"
#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"
#include "common/asset_names.h"

namespace {

constexpr double kLiquidDrag = 0.82;
// Holding Jump swims up by this much per frame while slower than kSwimTopSpeed upwards...
constexpr double kSwimStroke = 0.6;
constexpr double kSwimTopSpeed = -3;
// ...and a swimmer rising slower than kLeapWindow whose next step leaves the liquid leaps out.
constexpr double kLeapWindow = -5;
constexpr double kLeapSpeed = -5.2;
// Entering or leaving a liquid faster than this splashes.
constexpr double kSplashSpeed = 3.5;
constexpr double kSplashScale = 0.4;
constexpr double kSplashMaxVolume = 0.6;
constexpr double kSplashBaseVolume = 0.1;
// The result OnHit takes for a splash.
constexpr int kSplashResult = -1;

}  // namespace

void CPlayer::Liquid() {
    const BlockId id = map.GetBlockAtPixel(x, y);
    if (map.blocks[id].kind < KindEmpty) {
        if (liquidFrames == 0) {
            liquidBlock = id;
            Splash();
        }
        vx *= kLiquidDrag;
        vy *= kLiquidDrag;
        if (Held(ActionJump)) {
            if (vy > kSwimTopSpeed) vy -= kSwimStroke;
            if (vy > kLeapWindow && vy < 0 && !LiquidAtPixel(map, x, y + vy)) vy = kLeapSpeed;
        }
        ++liquidFrames;
    } else if (liquidFrames > 0) {
        Splash();
        liquidFrames = 0;
    }
}

void CPlayer::Splash() {
    const double strength = (std::hypot(vx, vy) - kSplashSpeed) * kSplashScale;
    if (strength <= 0) return;
    PlaySoundAt(kSeSplash, x, y, std::min(strength, kSplashMaxVolume) + kSplashBaseVolume, 1.0, 0);
    map.OnHit(x, y, liquidBlock, kSplashResult);
}
