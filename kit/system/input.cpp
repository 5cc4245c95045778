/*
 * Holds the current state of keys, joypads and clicks for the game to poll. Window events and
 * script events write into one shared InputState, and the game's calls at the end read it. Keys,
 * clicks and scripted pads have their values stored there, while a real pad is stored as an open
 * SDL handle and asked for its buttons and axes at the moment of the call. KitInputStart clears
 * the state and fills the pad slots; KitInputEnd closes the handles and puts everything back to
 * its defaults.
 */
#include "kit/system/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kit/system/input_internal.h"
#include "kit/system/key_codes.h"

// Joypad numbers stay fixed while a program runs: the script's pads come first, a pad that is
// plugged in takes the lowest free number, and a pad that is pulled out leaves its number empty
// (it reads as released) until a pad is plugged in again. Nothing is renumbered, so a player's
// pad never changes hands.

namespace {

// Scripted and real pads share these slots, so 16 scripted pads leave no room for a real one.
constexpr int kMaxPads = 16;
constexpr int kStickFull = 1000;
// A stick pushed beyond half way also sets the direction bits of the button mask.
constexpr int kStickDirectionThreshold = 500;
// SDL's trigger axes run from 0 to 32767 and the test is strictly greater, so a reading of exactly
// 16384 still counts as released.
constexpr int kTriggerPressed = 16384;

enum PadBit { kBitDown = 0, kBitLeft = 1, kBitRight = 2, kBitUp = 3 };

// Controller buttons and the mask bits they set (buttons are numbered from bit 4): the faces
// first, so the default bindings (Bomb on bit 4, Jump on 6, Dig on 7, Pause on 12) fall on X, A,
// B and Start.
struct ButtonBit {
    SDL_GameControllerButton button;
    int bit;
};
constexpr ButtonBit kControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_X, 4},
    {SDL_CONTROLLER_BUTTON_Y, 5},
    {SDL_CONTROLLER_BUTTON_A, 6},
    {SDL_CONTROLLER_BUTTON_B, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9},
    {SDL_CONTROLLER_BUTTON_START, 12},
    {SDL_CONTROLLER_BUTTON_BACK, 13},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 14},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 15},
    {SDL_CONTROLLER_BUTTON_GUIDE, 16},
};
// The triggers are axes, not buttons, so they can't be in the table above; they fill the gap it
// leaves at bits 10 and 11.
constexpr int kLeftTriggerBit = 10;
constexpr int kRightTriggerBit = 11;

// One slot of the pad array. A default Pad is a free slot; a scripted one holds no SDL handles and
// takes its values from the script fields.
struct Pad {
    bool present = false;
    bool scripted = false;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;  // the controller's own, or a plain joystick
    // SDL's instance id, which stays the same while the device is connected, unlike a device
    // index, which can shift as other devices come and go.
    SDL_JoystickID id = -1;
    unsigned int scriptButtons = 0;
    int scriptHat = -1;
    int scriptX = 0, scriptY = 0;
};

struct Click {
    bool made = false;
    int x = 0, y = 0;
};

struct InputState {
    char keys[kKeyCodeCount] = {};
    Click click;      // this iteration's, for the game
    Click nextClick;  // arriving for the next iteration
    bool focus = true;
    bool devices = false;
    Pad pads[kMaxPads];
};

InputState input;

// Takes the game's 1-based number, where ScriptPad takes a 0-based one. An empty slot gives
// nullptr just like a number out of range.
Pad* PadAt(int number) {
    int index = number - 1;
    if (index < 0 || index >= kMaxPads || !input.pads[index].present) return nullptr;
    return &input.pads[index];
}

// Finds only slots reserved by KitInputStart, so a script event for another number is dropped and
// can't alter a real pad.
Pad* ScriptPad(int pad) {
    if (pad < 0 || pad >= kMaxPads || !input.pads[pad].scripted) return nullptr;
    return &input.pads[pad];
}

// The division truncates toward zero: 16384 gives 500, just enough for a direction bit, and -32768
// gives -1000.
int ScaleAxis(Sint16 value) {
    return std::clamp(static_cast<int>(value) * kStickFull / 32767, -kStickFull, kStickFull);
}

// Hundredths of a degree clockwise from up, or -1, for SDL's hat bits.
int HatAngle(Uint8 hat) {
    switch (hat) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        // Centred, or a contradictory combination such as up with down, which a d-pad read as four
        // buttons can produce.
        default:
            return -1;
    }
}

int PadHat(const Pad& pad) {
    if (pad.scripted) return pad.scriptHat;
    if (pad.controller) {
        auto held = [&](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(pad.controller, b) != 0;
        };
        // Rebuilds SDL's hat bits from the four d-pad buttons so that both kinds of pad share
        // HatAngle: up and right together make SDL_HAT_RIGHTUP, hence 4500.
        Uint8 hat = (held(SDL_CONTROLLER_BUTTON_DPAD_UP) ? SDL_HAT_UP : 0) |
                    (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? SDL_HAT_DOWN : 0) |
                    (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? SDL_HAT_LEFT : 0) |
                    (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? SDL_HAT_RIGHT : 0);
        return HatAngle(hat);
    }
    if (pad.joystick && SDL_JoystickNumHats(pad.joystick) > 0) {
        return HatAngle(SDL_JoystickGetHat(pad.joystick, 0));
    }
    return -1;
}

void PadStick(const Pad& pad, int* x, int* y) {
    *x = *y = 0;
    if (pad.scripted) {
        *x = pad.scriptX;
        *y = pad.scriptY;
    } else if (pad.controller) {
        *x = ScaleAxis(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX));
        *y = ScaleAxis(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY));
    } else if (pad.joystick && SDL_JoystickNumAxes(pad.joystick) >= 2) {
        *x = ScaleAxis(SDL_JoystickGetAxis(pad.joystick, 0));
        *y = ScaleAxis(SDL_JoystickGetAxis(pad.joystick, 1));
    }
}

unsigned int PadButtons(const Pad& pad) {
    if (pad.scripted) return pad.scriptButtons;
    unsigned int mask = 0;
    if (pad.controller) {
        for (const ButtonBit& b : kControllerButtons) {
            if (SDL_GameControllerGetButton(pad.controller, b.button)) mask |= 1u << b.bit;
        }
        if (SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >
            kTriggerPressed)
            mask |= 1u << kLeftTriggerBit;
        if (SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >
            kTriggerPressed)
            mask |= 1u << kRightTriggerBit;
    } else if (pad.joystick) {
        // Button i goes to bit 4 + i, so 28 buttons end at bit 31, the last one in the mask.
        int count = std::min(SDL_JoystickNumButtons(pad.joystick), 28);
        for (int i = 0; i < count; ++i) {
            if (SDL_JoystickGetButton(pad.joystick, i)) mask |= 1u << (4 + i);
        }
    }
    return mask;
}

// Directions from the hat and from a stick pushed past the threshold.
unsigned int PadDirections(const Pad& pad) {
    unsigned int mask = 0;
    int hat = PadHat(pad);
    if (hat >= 0) {
        // The ranges meet at the diagonals, so 4500 sets both up and right, while 27000 sets left
        // alone. Up is tested with "or" because its range wraps through 0.
        if (hat >= 31500 || hat <= 4500) mask |= 1u << kBitUp;
        if (hat >= 4500 && hat <= 13500) mask |= 1u << kBitRight;
        if (hat >= 13500 && hat <= 22500) mask |= 1u << kBitDown;
        if (hat >= 22500 && hat <= 31500) mask |= 1u << kBitLeft;
    }
    int x, y;
    PadStick(pad, &x, &y);
    // The stick adds to the hat's bits, so hat left with stick right sets both. SDL's y axis grows
    // downward, which makes negative y up.
    if (x <= -kStickDirectionThreshold) mask |= 1u << kBitLeft;
    if (x >= kStickDirectionThreshold) mask |= 1u << kBitRight;
    if (y <= -kStickDirectionThreshold) mask |= 1u << kBitUp;
    if (y >= kStickDirectionThreshold) mask |= 1u << kBitDown;
    return mask;
}

bool IsOpen(SDL_JoystickID id) {
    for (const Pad& pad : input.pads) {
        if (pad.present && !pad.scripted && pad.id == id) return true;
    }
    return false;
}

void OpenPad(int deviceIndex) {
    // SDL also announces devices that were already plugged in at start; without this check one
    // device could take two slots.
    if (IsOpen(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    Pad* slot = nullptr;
    for (Pad& pad : input.pads) {
        if (!pad.present) {
            slot = &pad;
            break;
        }
    }
    if (!slot) return;
    // Filled in a local Pad first, so a failed open leaves the slot free.
    Pad opened;
    if (SDL_IsGameController(deviceIndex)) {
        opened.controller = SDL_GameControllerOpen(deviceIndex);
        if (opened.controller) opened.joystick = SDL_GameControllerGetJoystick(opened.controller);
    }
    // Reached by devices SDL has no controller mapping for, and as a fallback when opening as a
    // controller failed.
    if (!opened.joystick) opened.joystick = SDL_JoystickOpen(deviceIndex);
    if (!opened.joystick) return;
    opened.id = SDL_JoystickInstanceID(opened.joystick);
    opened.present = true;
    *slot = opened;
}

void ClosePad(Pad& pad) {
    // The controller owns the joystick taken from it, so closing the controller is enough; closing
    // both would release the joystick once too often.
    if (pad.controller) {
        SDL_GameControllerClose(pad.controller);
    } else if (pad.joystick) {
        SDL_JoystickClose(pad.joystick);
    }
    pad = Pad();
}

}  // namespace

// ---- internal ----

void KitInputStart(bool devices, int scriptPads) {
    KitInputEnd();
    // Reserved before any device is opened: with two script pads the first real pad lands at index
    // 2, which the game knows as pad 3.
    for (int i = 0; i < std::min(scriptPads, kMaxPads); ++i) {
        input.pads[i].present = true;
        input.pads[i].scripted = true;
    }
    input.devices = devices;
    if (devices) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
    }
}

void KitInputEnd() {
    // Handles have to be closed before the reset below, which drops the pointers to them.
    for (Pad& pad : input.pads) {
        if (!pad.scripted) ClosePad(pad);
    }
    input = InputState();
}

void KitKeyEvent(int code, bool down, bool repeat) {
    if (code <= 0 || code >= kKeyCodeCount) return;
    // Auto-repeat leaves the held state alone, so a key cleared by a focus loss isn't marked as
    // held again by its repeats.
    if (!repeat) input.keys[code] = down ? 1 : 0;
    if (down) KitKeyInputKey(code);
}

bool KitKeyIsDown(int code) {
    return code > 0 && code < kKeyCodeCount && input.keys[code] != 0;
}

void KitFocusEvent(bool gained) {
    input.focus = gained;
    // The key's release may go to another window and not arrive here, which would leave the key
    // stuck down. Pads keep their state.
    if (!gained) std::memset(input.keys, 0, sizeof input.keys);
}

bool KitHasFocus() {
    return input.focus;
}

void KitScriptPadButton(int pad, int bit, bool down) {
    Pad* p = ScriptPad(pad);
    // Bits 0 to 3 are accepted too and act as directions, since PadButtons hands on the whole
    // script mask.
    if (!p || bit < 0 || bit > 31) return;
    if (down) {
        p->scriptButtons |= 1u << bit;
    } else {
        p->scriptButtons &= ~(1u << bit);
    }
}

void KitScriptPadHat(int pad, int value) {
    if (Pad* p = ScriptPad(pad)) p->scriptHat = value;
}

void KitScriptPadStick(int pad, int x, int y) {
    if (Pad* p = ScriptPad(pad)) {
        p->scriptX = std::clamp(x, -kStickFull, kStickFull);
        p->scriptY = std::clamp(y, -kStickFull, kStickFull);
    }
}

// Each of the two places holds one click, so a later click replaces an earlier one.
void KitMouseClick(int x, int y, bool thisFrame) {
    (thisFrame ? input.click : input.nextClick) = {true, x, y};
}

void KitNewClickFrame() {
    // Overwrites the current click, so this has to run before a script sets one for the same
    // iteration.
    input.click = input.nextClick;
    input.nextClick = {};
}

bool KitHandlePadEvent(const SDL_Event& event) {
    if (event.type == SDL_JOYDEVICEADDED) {
        // Here "which" is a device index, but for a removal it is the instance id kept in the Pad.
        // With devices off the event is still reported as handled.
        if (input.devices) OpenPad(event.jdevice.which);
        return true;
    }
    if (event.type == SDL_JOYDEVICEREMOVED) {
        for (Pad& pad : input.pads) {
            if (pad.present && !pad.scripted && pad.id == event.jdevice.which) ClosePad(pad);
        }
        return true;
    }
    return false;
}

// ---- the game's calls ----

int GetHitKeyStateAll(char* keys) {
    if (!keys) return -1;
    // Copies kKeyCodeCount bytes, so the caller's buffer must hold at least 256.
    std::memcpy(keys, input.keys, sizeof input.keys);
    return 0;
}

int GetJoypadNum() {
    int count = 0;
    for (int i = 0; i < kMaxPads; ++i) {
        // Keeps the highest occupied number: with only pads 1 and 3 present the result is 3.
        if (input.pads[i].present) count = i + 1;
    }
    return count;
}

int GetJoypadInputState(int pad) {
    const Pad* p = PadAt(pad);
    if (!p) return 0;
    return static_cast<int>(PadButtons(*p) | PadDirections(*p));
}

int GetJoypadPOVState(int pad, int povNumber) {
    const Pad* p = PadAt(pad);
    // An absent pad, or a hat other than the first, reads the same as a centred hat.
    if (!p || povNumber != 0) return -1;
    return PadHat(*p);
}

int GetJoypadAnalogInput(int* x, int* y, int pad) {
    int sx = 0, sy = 0;
    const Pad* p = PadAt(pad);
    if (p) PadStick(*p, &sx, &sy);
    // An absent pad still writes 0 to both axes; only the return value tells it from a centred
    // stick.
    if (x) *x = sx;
    if (y) *y = sy;
    return p ? 0 : -1;
}

int StartJoypadVibration(int pad, int power, int timeMs) {
    const Pad* p = PadAt(pad);
    if (!p) return -1;
    if (p->scripted || !p->joystick) return 0;
    // Maps 0..1000 onto SDL's 0..65535, so 500 becomes 32767. Clamping first keeps the result
    // within Uint16.
    auto strength = static_cast<Uint16>(std::clamp(power, 0, 1000) * 65535 / 1000);
    Uint32 duration = timeMs < 0 ? SDL_HAPTIC_INFINITY : static_cast<Uint32>(timeMs);
    SDL_JoystickRumble(p->joystick, strength, strength, duration);
    return 0;
}

bool GetMouseClick(int* x, int* y) {
    // Reading doesn't use up the click: further calls in the same iteration return it again.
    // Without a click, x and y are left untouched.
    if (!input.click.made) return false;
    if (x) *x = input.click.x;
    if (y) *y = input.click.y;
    return true;
}
