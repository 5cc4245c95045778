/*
 * Turns hold counters into yes-or-no answers for menus, ignoring the Enter and BackSpace keys
 * while text is being typed.
 */
#include "client/input/menu_keys.h"

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "kit/system/key_codes.h"

namespace {
bool KeyPressedOutsideText(int code) {
    return !frameState.textInputActive && HotKeyState(code) == 1;
}
}  // namespace

bool MenuPressed(int action) {
    return AnyActionState(action) == 1;
}

bool MenuRepeats(int action, int every) {
    // With every = 8 the counters 1, 9 and 17 give true, and an idle 0 does not; every must exceed
    // 1.
    return AnyActionState(action) % every == 1;
}

bool EnterPressed() {
    return KeyPressedOutsideText(kKeyEnter) || KeyPressedOutsideText(kKeyNumEnter);
}

bool MenuChosen() {
    return MenuPressed(ActionDecide) || EnterPressed();
}

bool MenuBack() {
    return MenuPressed(ActionCancel) || KeyPressedOutsideText(kKeyBackspace) || SuperendTapped();
}
