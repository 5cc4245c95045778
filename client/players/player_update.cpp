#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/players/map_collision.h"
#include "client/players/player.h"
#include "client/world/map_draw.h"

namespace {

constexpr double kGravity = 0.3;

void CountDown(int& counter) {
    if (counter > 0) --counter;
}

}  // namespace

void CPlayer::Update() {
    if (frameState.scene == SceneRanking) return;
    if (!remote && HasEmptyDevice()) return;
    if (!joined) {
        const bool joinScene =
            frameState.scene == SceneDifficultySelect || frameState.scene == ScenePlay;
        if (!frameState.onlineActive && joinScene && Pressed(ActionDig)) Join();
        return;
    }
    CountDown(hazardCooldown);
    CountDown(invulnerable);
    CountDown(respawnBlink);
    if (dead || reachedEnd) {
        BodyUpdate();
        return;
    }
    LiveUpdate();
}

void CPlayer::LiveUpdate() {
    CountDown(frenzy);
    const double vy0 = vy;
    // Online, a player whose cells have not arrived yet hangs in place until they do.
    if (!frameState.onlineActive || map.IsBandLoaded(y)) {
        if (onGround) {
            checkpointX = x;
            checkpointY = y;
        }
        vy += kGravity;
        Liquid();
        Control();
        MoveWithMap(true);
    } else {
        // Still: a velocity kept while hanging would carry the player on when the band arrives.
        vx = 0;
        vy = 0;
    }
    Landing(vy0);
    DepthAndLamp(vy0);
    Darkness();
    RunDownTimers();
    drainPerSecond = 0;
    drainCause = HurtNone;
    if (invulnerable <= 0) {
        if (frenzy <= 0) Drain();
        Hazards();
    }
    EndOfWorld();
    Defeat();
    Gib();
}

void CPlayer::BodyUpdate() {
    if (gibbed) return;
    const double vy0 = vy;
    vy += kGravity;
    // A player past the end of the world falls freely.
    MoveWithMap(!reachedEnd);
    if (reachedEnd) return;
    Landing(vy0);
    Hazards();
    if (hp <= -maxHp) BreakBody();
}

void CPlayer::MoveWithMap(bool collide) {
    if (collide) {
        const Velocity v = MoveAgainstMap(*this, map);
        vx = v.x;
        vy = v.y;
    }
    x += vx;
    y += vy;
}

void CPlayer::RunDownTimers() {
    for (int t : {DigCooldown, BombCooldown, SwingLeft, NoBombsMark}) {
        timers[t] = timers[t] > 1 ? timers[t] - 1 : 0;
    }
}
