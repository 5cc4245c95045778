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

// A scan with nothing missing refreshes one band this often (in scans).
constexpr int kRefreshEveryScans = 2;

// Requests the first band of the scan that has not arrived; true when one was requested.
bool ScanBands(int firstBand) {
    for (int band = std::max(firstBand, 0); band < firstBand + kBandsPerScan; ++band) {
        if (band > kLastBandIndex) return false;
        if (!map.IsBandLoaded(static_cast<double>(band) * kBandPixels)) {
            SendToServer(BuildBandRequest(band));
            return true;
        }
    }
    return false;
}

// Fetches the next band of the two scans again, in turn. Another player's break (or the
// server's answer to ours) can be lost on the way; the refreshed band brings this map back to
// the server's.
void RefreshNextBand(int cameraBand, int depthBand) {
    const int turn = session.refreshTurn++ % (2 * kBandsPerScan);
    const int band = (turn < kBandsPerScan ? cameraBand : depthBand) + turn % kBandsPerScan;
    if (band >= 0 && band <= kLastBandIndex) SendToServer(BuildBandRequest(band));
}
}  // namespace

void RequestMissingBands() {
    const double cameraTop = map.drawCameraY - kCameraScanLead;
    const int cameraBand =
        cameraTop < 0 ? 0 : static_cast<int>(std::floor(cameraTop / kBandPixels));
    const int depthBand = std::max(0, (map.reachedRow - kDepthScanRows) * CellSize) / kBandPixels;
    const bool cameraAsked = ScanBands(cameraBand);
    const bool depthAsked = ScanBands(depthBand);
    if (cameraAsked || depthAsked) return;
    if (++session.quietScans % kRefreshEveryScans == 0) RefreshNextBand(cameraBand, depthBand);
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
