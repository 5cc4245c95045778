/*
 * Registers a player in the shared players table, puts it into its starting state and works out
 * the point it aims at. The constructor fills the slot of its index and then calls Reset, which
 * reads the online flag, the map's spawn point and tier 0, so these must be ready before a player
 * is created or reset. The destructor clears the table entry and the local player pointer where
 * they still point to this object.
 */
#include "client/players/player.h"

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/players/player_online.h"
#include "client/players/player_table.h"
#include "client/players/tiers.h"
#include "client/world/map_draw.h"

namespace {

// Offline, players stand this far apart around the spawn point; online they all start beside it.
constexpr double kOfflineSpacing = 160;
// The middle of indices 0 to 3: the four stand -240, -80, 80 and 240 pixels from the spawn point.
constexpr double kOfflineCentreIndex = 1.5;
constexpr double kOnlineSpawnShift = -16;
constexpr double kPlayerContactSize = 4;
constexpr double kPlayerWalkSpeed = 4;
constexpr int kDefaultFrenzyMax = 900;
constexpr int kLocalDeviceCount = 4;

}  // namespace

CPlayer::CPlayer(int playerIndex) {
    index = playerIndex;
    // The table only grows, so creating a lower index later does not cut off players already in
    // it.
    if (static_cast<int>(players.size()) < index + 1) players.resize(index + 1, nullptr);
    players[index] = this;
    Reset();
}

CPlayer::~CPlayer() {
    // The slot may hold a newer player of the same index, whose entry has to stay.
    if (index < static_cast<int>(players.size()) && players[index] == this)
        players[index] = nullptr;
    if (playerOnline.localPlayer == this) playerOnline.localPlayer = nullptr;
}

// index, name and roundTrip are not touched, so they outlast a reset.
void CPlayer::Reset() {
    const bool online = frameState.onlineActive;
    joined = false;
    facing = FacingDown;
    pickExp = pickLevel = armourExp = armourLevel = 0;
    bombs = 0;
    frenzy = 0;
    frenzyMax = kDefaultFrenzyMax;
    liquidFrames = liquidBlock = 0;
    hazardCooldown = 0;
    lastHurt = HurtNone;
    drainPerSecond = 0;
    drainCause = HurtNone;
    oresBroken = 0;
    deepestRow = -1;
    deepestY = 0;
    reachedEnd = 0;
    remote = false;
    // Online, even the local player leaves here with the empty device.
    input = (!online && index < kLocalDeviceCount) ? DeviceOf(index) : EmptyDevice();
    faceLeft = false;
    walkFrames = 0;
    respawnBlink = kFreshStartFrames;
    remoteInput = 0;
    checkpointX = map.spawnX;
    checkpointY = map.spawnY;
    hudBlink = panelBlink = 0;
    timers.fill(0);

    contactSize = kPlayerContactSize;
    walkSpeed = kPlayerWalkSpeed;
    maxHp = hp = Tier(0).maxHp;
    defence = Tier(0).defence;
    dead = gibbed = 0;
    invulnerable = kFreshStartFrames;
    vx = vy = 0;

    x = map.spawnX + (online ? kOnlineSpawnShift : (index - kOfflineCentreIndex) * kOfflineSpacing);
    y = map.spawnY;
    prevX = map.spawnX;
    prevY = map.spawnY;
}

bool CPlayer::IsOnlineLocal() const {
    return frameState.onlineActive && playerOnline.localPlayer == this;
}

double CPlayer::TargetX() const {
    // Indexed by Facing (right, up, left, down); the mask keeps the index within 0 to 3.
    static constexpr int kStepX[] = {1, 0, -1, 0};
    return x + kStepX[facing & 3] * CellSize;
}

double CPlayer::TargetY() const {
    // World y grows downwards, so up is -1.
    static constexpr int kStepY[] = {0, -1, 0, 1};
    return y + kStepY[facing & 3] * CellSize;
}
