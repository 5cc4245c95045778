// What a joined client sends on its own in the Play scene: its player's death and revival, its
// state and profile on their periods, and requests for the map bands it is missing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "client/online/player_exchange.h"
#include "client/online/session.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/world/map_draw.h"
#include "kit/core/clock.h"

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

// A scan with nothing missing may refresh one band this often (in scans): under two a second.
constexpr int kRefreshEveryScans = 3;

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

// Fetches a band of the two scans again, taking them in turn, where others dig lately. Another
// player's break can be lost on the way; the refreshed band brings this map back to the
// server's. (Our own breaks heal through their confirmations.)
void RefreshNextBand(int cameraBand, int depthBand) {
    std::vector<int> candidates;
    for (int i = 0; i < 2 * kBandsPerScan; ++i) {
        const int turn = (session.refreshTurn + i) % (2 * kBandsPerScan);
        candidates.push_back((turn < kBandsPerScan ? cameraBand : depthBand) +
                             turn % kBandsPerScan);
    }
    ++session.refreshTurn;
    const int band = session.bandRefresh.Pick(candidates, GetNowCount());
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
