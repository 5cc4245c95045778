// What a joined client sends on its own in the Play scene: its player's death and revival, its
// state and profile on their periods, and requests for the map bands it is missing.
#include <algorithm>
#include <cmath>

#include "client/online/player_exchange.h"
#include "client/online/session.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/world/map_draw.h"

namespace {
// Countdowns send at 0 and reload with these: every 9th, 181st and 11th frame.
constexpr int kStateReload = 8;
constexpr int kProfileReload = 180;
constexpr int kBandReload = 10;
// Each scan looks at this many bands from its first one.
constexpr int kBandsPerScan = 5;
// The camera scan starts this far above the view; the depth scan this many rows above the
// deepest row.
constexpr double kCameraScanLead = 960;
constexpr int kDepthScanRows = 30;
constexpr int kLastBandIndex = 255;  // a band index travels as one byte
constexpr int kBandPixels = BandRows * CellSize;

// True when the countdown has run out (it then reloads).
bool Due(int& countdown, int reload) {
    if (countdown > 0) {
        --countdown;
        return false;
    }
    countdown = reload;
    return true;
}

// Requests the first band of the scan that has not arrived.
void ScanBands(int firstBand) {
    for (int band = std::max(firstBand, 0); band < firstBand + kBandsPerScan; ++band) {
        if (band > kLastBandIndex) return;
        if (!map.IsBandLoaded(static_cast<double>(band) * kBandPixels)) {
            SendToServer(BuildBandRequest(band));
            return;
        }
    }
}
}  // namespace

void RequestMissingBands() {
    const double cameraTop = map.drawCameraY - kCameraScanLead;
    ScanBands(cameraTop < 0 ? 0 : static_cast<int>(std::floor(cameraTop / kBandPixels)));
    const int depthTop = std::max(0, (map.reachedRow - kDepthScanRows) * CellSize);
    ScanBands(depthTop / kBandPixels);
}

void SendPlayFrame() {
    const CPlayer* local = playerOnline.localPlayer;
    if (!local) return;
    const bool dead = local->dead != 0;
    if (dead != session.deadSent) {
        SendToServer(dead ? BuildDied(local->index) : BuildRevived(local->index));
        session.deadSent = dead;
    }
    if (Due(session.stateCountdown, kStateReload)) SendToServer(BuildPlayerState(*local));
    if (Due(session.profileCountdown, kProfileReload)) SendToServer(BuildPlayerProfile(*local));
    if (Due(session.bandCountdown, kBandReload)) RequestMissingBands();
}
