/*
 * Turns the player's actions into facing, walking speed and jumps, before LiveUpdate moves the
 * player in the same frame.
 */
#include "client/input/input.h"
#include "client/players/player.h"

namespace {

constexpr double kWalkResponse = 0.25;
constexpr double kJumpSpeed = -6.2;

}  // namespace

void CPlayer::Control() {
    int direction = 0;
    if (Held(ActionLeft)) {
        direction = -1;
        facing = FacingLeft;
    }
    // Left and Right together cancel out to 0 but leave the player facing right.
    if (Held(ActionRight)) {
        direction += 1;
        facing = FacingRight;
    }
    if (Held(ActionUp)) facing = FacingUp;
    if (Held(ActionDown)) facing = FacingDown;
    // Closes a quarter of the gap to the wanted speed per call.
    vx += (walkSpeed * direction - vx) * kWalkResponse;
    if (onGround && Pressed(ActionJump)) vy = kJumpSpeed;
    DigAndSwing();
    ThrowOnPress();
}
