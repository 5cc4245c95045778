#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/players/player.h"
#include "kit/system/input.h"

namespace {

// The remote action bit of each action 0..5 (Up, Down, Left, Right, Jump, Dig).
constexpr std::uint8_t kRemoteBitOf[] = {kActionBitUp,    kActionBitDown, kActionBitLeft,
                                         kActionBitRight, kActionBitJump, kActionBitDig};

// While a menu is over the run (online, where it does not pause) the keys steer the menu.
const InputDevice* LiveDevice(const InputDevice* device) {
    return frameState.menuOverPlay ? nullptr : device;
}

}  // namespace

bool CPlayer::Held(int action) const {
    if (remote) {
        return action >= 0 && action <= ActionDig && (remoteInput & kRemoteBitOf[action]) != 0;
    }
    return ActionState(LiveDevice(input), action) != 0;
}

bool CPlayer::Pressed(int action) const {
    return !remote && ActionState(LiveDevice(input), action) == 1;
}

bool CPlayer::HasEmptyDevice() const {
    return input == nullptr || input->kind == DeviceNone;
}

bool CPlayer::OnJoypad() const {
    return input != nullptr && input->kind == DeviceJoypad;
}

void CPlayer::Vibrate(int power, int timeMs) const {
    if (OnJoypad() && !frameState.offstageRun) StartJoypadVibration(input->pad + 1, power, timeMs);
}

std::uint8_t CPlayer::HeldActionBits() const {
    std::uint8_t bits = 0;
    for (int action = ActionUp; action <= ActionDig; ++action) {
        if (ActionState(LiveDevice(input), action) != 0) bits |= kRemoteBitOf[action];
    }
    return bits;
}
