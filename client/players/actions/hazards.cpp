#include "client/base/frame_state.h"
#include "client/players/player.h"
#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"
#include "common/asset_names.h"
#include "common/frame_pacing.h"
#include "world/difficulty.h"

namespace {

// Landing: a fall faster than this hurts by (vy0 - 11)^2 x 5.5 before scaling.
constexpr double kLandingHurtSpeed = 12;
constexpr double kLandingBase = 11;
constexpr double kLandingFactor = 5.5;

constexpr double kAcidDamage = 45;
constexpr int kAcidCooldown = 30;
constexpr double kLavaDamage = 120;
constexpr int kLavaCooldown = 10;
// Lava is the deadliest hazard: its hiss must be heard over the music.
constexpr double kLavaHissVolume = 1.8;

// The drain grows by its base every 200 rows; health per frame before the difficulty factor.
constexpr double kDrainRowsPerStep = 200;
// Lagging above the top of the view costs (C - y) x 5 / 1920 per frame.
constexpr double kAboveScreenFactor = 5.0 / 1920;

constexpr int kDefeatVibrationPower = 1000;
constexpr int kDefeatVibrationMs = 3000;

}  // namespace

void CPlayer::Landing(double vy0) {
    if (!onGround || vy0 < kLandingHurtSpeed) return;
    const double over = vy0 - kLandingBase;
    if (Damage(over * over * kLandingFactor, 0, 0, kSeDamage) > 0) NoteHurt(HurtFall);
    if (vy > 0) vy = 0;
}

void CPlayer::Darkness() {
    if (!ValuesForDifficulty(map.difficulty).darknessDefeats) return;
    if (y > 0 && invulnerable <= 0 && map.GetLightAtPixel(x, y) == 0) {
        hp = -maxHp;
        NoteHurt(HurtDarkness);
    }
}

void CPlayer::Drain() {
    const double drainFactor = ValuesForDifficulty(map.difficulty).drainFactor;
    const double byDepth =
        drainFactor * ((y / CellSize) / kDrainRowsPerStep + 1) / kFramesPerSecond;
    hp -= byDepth;
    double drained = byDepth;
    int cause = drainFactor > 0 ? HurtDepth : HurtNone;
    const double cameraTop = map.drawCameraY;
    if ((!frameState.onlineActive || IsOnlineLocal()) && y <= cameraTop) {
        // Taken apart from the depth's share, as ever: one subtraction of the sum could round
        // otherwise and move recorded runs.
        const double byLagging = (cameraTop - y) * kAboveScreenFactor;
        hp -= byLagging;
        drained += byLagging;
        cause = HurtLagging;
    }
    drainPerSecond = drained * kFramesPerSecond;
    drainCause = cause;
    if (cause != HurtNone) NoteHurt(cause);
}

void CPlayer::Hazards() {
    if (hazardCooldown > 0) return;
    const int kind = map.blocks[map.GetBlockAtPixel(x, y)].kind;
    if (kind == KindAcid) {
        if (Damage(kAcidDamage, 0, 0, kSeAcid) > 0) NoteHurt(HurtAcid);
        hazardCooldown = kAcidCooldown;
    }
    if (hazardCooldown <= 0 && kind == KindLava) {
        if (Damage(kLavaDamage, 0, 0, kSilentHit) > 0) {
            PlaySoundAt(kSeFire, x, y, kLavaHissVolume, 1.0, 0);
            NoteHurt(HurtLava);
        }
        hazardCooldown = kLavaCooldown;
    }
}

void CPlayer::EndOfWorld() {
    if (reachedEnd || y < map.endDepth * CellSize) return;
    ReportDepth(y);
    PlaySoundAt(kSePlayerDead, x, y, 1.2, 1.0, 0);
    reachedEnd = 1;
    EndRun(RunOutcome());
}

void CPlayer::Defeat() {
    if (hp > 0 || hp <= -maxHp) return;
    PlaySoundAt(kSePlayerDead, x, y, 1.5, 1.0, 0);
    Vibrate(kDefeatVibrationPower, kDefeatVibrationMs);
    if (!remote) frameState.defeatCause = lastHurt;
    dead = 1;
    timers[SwingLeft] = 0;
    EndRun(RunOutcome());
}

void CPlayer::Gib() {
    if (hp > -maxHp) return;
    Vibrate(kDefeatVibrationPower, kDefeatVibrationMs);
    BreakBody();
    EndRun(RunOutcome());
}

void CPlayer::BreakBody() {
    PlaySoundAt(kSeSpatter, x, y, 1.5, 1.0, 0);
    dead = 1;
    gibbed = 1;
    SpawnGore();
}
