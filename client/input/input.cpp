#include "client/input/input.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>

#include "client/base/frame_state.h"
#include "kit/system/input.h"
#include "kit/system/system.h"

std::array<int, kKeyCodes> keyHold{};
std::array<std::array<int, kPadBits>, kMaxPads> padHold{};

const Bindings kDefaultKeySets[kKeySets] = {
    {17, 31, 30, 32, 57, 36, 37, 16},          // W S A D, Space, J K, Q
    {200, 208, 203, 205, 211, 209, 201, 207},  // arrows, Delete, Page Down, Page Up, End
};
// Up, down, left and right bits, then Button 3, Button 4, Button 1 and Button 9.
const Bindings kDefaultPadButtons = {PadUp, PadDown, PadLeft, PadRight, 6, 7, 4, 12};

std::array<Bindings, kKeySets> keySets = {kDefaultKeySets[0], kDefaultKeySets[1]};
HotKeys hotKeys;

namespace {

// A stick must leave the centre by a tenth of its travel (x² + y² >= 10001) to give a direction.
constexpr long long kStickDeadZone = 10001;
constexpr int kFullCircle = 36000;  // hundredths of a degree

// Direction sectors, counter-clockwise from the right, inclusive; each 110 degrees wide so that
// diagonals hold two directions.
struct Sector {
    int bit;
    int from;
    int to;
};
constexpr Sector kSectors[] = {
    {PadDown, 21500, 32500},  {PadLeft, 12500, 23500}, {PadRight, 0, 5500},
    {PadRight, 30500, 35999}, {PadUp, 3500, 14500},
};

std::array<InputDevice, kDeviceSlots> devices;

// The tap of the superend key: its press is spoiled by a text field or a taker, and a release
// of an unspoiled short press is a tap for that one frame.
int KeyCounter(int code) {
    return code >= 0 && code < kKeyCodes ? keyHold[code] : 0;
}

const ReplayedCounters* replayed = nullptr;

bool superendSpoiled = false;
bool superendTapped = false;

void TrackSuperendTap(int heldBefore) {
    const int held = KeyCounter(hotKeys.superend);
    superendTapped = heldBefore > 0 && held == 0 && heldBefore <= kTapFrames && !superendSpoiled;
    if (held == 0) superendSpoiled = false;
    if (held > 0 && frameState.textInputActive) superendSpoiled = true;
}
InputDevice emptyDevice;

int PadCount() {
    return std::clamp(GetJoypadNum(), 0, kMaxPads);
}

// A counter that stays held does not overflow, however long the key is held.
int Held(int counter) {
    return counter < INT_MAX ? counter + 1 : counter;
}

bool InSector(int bit, int angle) {
    return std::any_of(std::begin(kSectors), std::end(kSectors), [&](const Sector& sector) {
        return sector.bit == bit && angle >= sector.from && angle <= sector.to;
    });
}

// The direction of the first hat, or else of the first stick, counter-clockwise from the right.
std::optional<int> DirectionAngle(const PadReading& reading) {
    if (reading.pov != -1) return 9000 - reading.pov + (reading.pov > 9000 ? kFullCircle : 0);
    long long x = reading.stickX;
    long long y = reading.stickY;
    if (x * x + y * y < kStickDeadZone) return std::nullopt;
    int angle = static_cast<int>(std::atan2(static_cast<double>(y), static_cast<double>(x)) * -180 /
                                 std::numbers::pi * 100);
    return angle < 0 ? angle + kFullCircle : angle;
}

void UpdatePad(std::array<int, kPadBits>& counters, const PadReading& reading) {
    std::optional<int> angle = DirectionAngle(reading);
    for (int bit = 0; bit < kPadBits; ++bit) {
        bool down = (reading.mask >> bit) & 1u;
        if (!down && bit <= PadUp && angle) down = InSector(bit, *angle);
        counters[bit] = down ? Held(counters[bit]) : 0;
    }
}

bool ReadRawInput(RawInput& raw) {
    if (GetHitKeyStateAll(raw.keys.data()) != 0) return false;
    raw.focused = GetActiveFlag() != 0;
    // The pad count is asked again before each pad, as pads may come and go.
    for (raw.padCount = 0; raw.padCount < PadCount(); ++raw.padCount) {
        int kitPad = raw.padCount + 1;
        PadReading& reading = raw.pads[raw.padCount];
        reading.mask = static_cast<unsigned int>(GetJoypadInputState(kitPad));
        reading.pov = GetJoypadPOVState(kitPad, 0);
        GetJoypadAnalogInput(&reading.stickX, &reading.stickY, kitPad);
    }
    return true;
}

int PadCounter(int pad, int bit) {
    bool valid = pad >= 0 && pad < kMaxPads && bit >= 0 && bit < kPadBits;
    return valid ? padHold[pad][bit] : 0;
}

}  // namespace

void CreateInputDevices() {
    CreateInputDevices(PadCount());
}

void CreateInputDevices(int pads) {
    keySets = {kDefaultKeySets[0], kDefaultKeySets[1]};
    hotKeys = HotKeys{};
    for (int slot = 0; slot < kDeviceSlots; ++slot) {
        InputDevice device;
        device.slot = slot;
        device.buttons = kDefaultPadButtons;
        if (slot < pads) {
            device.kind = DeviceJoypad;
            device.pad = slot;
        } else if (slot < pads + kKeySets) {
            device.kind = DeviceKeyboard;
            device.keySet = slot - pads;
            device.keys = keySets[device.keySet];
        }
        devices[slot] = device;
    }
    emptyDevice = InputDevice{};
}

// Each keyboard device keeps the key set it was given at start-up: a pad connected or removed
// since then must not move the sets to other players.
void ApplyKeySets() {
    for (InputDevice& device : devices) {
        if (device.kind == DeviceKeyboard) device.keys = keySets[device.keySet];
    }
}

int UpdateInput() {
    static RawInput raw;
    if (!ReadRawInput(raw)) return -1;
    ApplyRawInput(raw);
    return 0;
}

void ApplyRawInput(const RawInput& raw) {
    const int superendBefore = KeyCounter(hotKeys.superend);
    for (int code = 0; code < kKeyCodes; ++code) {
        // Without focus every key reads as released.
        keyHold[code] = raw.focused && raw.keys[code] ? Held(keyHold[code]) : 0;
    }
    int padCount = std::clamp(raw.padCount, 0, kMaxPads);
    for (int pad = 0; pad < kMaxPads; ++pad) {
        // A pad that went away holds nothing any more.
        if (pad < padCount) {
            UpdatePad(padHold[pad], raw.pads[pad]);
        } else {
            padHold[pad].fill(0);
        }
    }
    TrackSuperendTap(superendBefore);
}

InputDevice* DeviceOf(int slot) {
    return slot >= 0 && slot < kDeviceSlots ? &devices[slot] : &emptyDevice;
}

InputDevice* EmptyDevice() {
    return &emptyDevice;
}

int ActionState(const InputDevice* device, int action) {
    if (!device) return 0;
    if (action == ActionDecide) action = ActionDig;
    if (action == ActionCancel) {
        return std::max(ActionState(device, ActionJump), ActionState(device, ActionBomb));
    }
    if (action < 0 || action >= kActionCount) return 0;
    if (replayed) {
        return device->slot >= 0 && device->slot < kDeviceSlots ? (*replayed)[device->slot][action]
                                                                : 0;
    }
    switch (device->kind) {
        case DeviceKeyboard:
            return frameState.textInputActive ? 0 : KeyCounter(device->keys[action]);
        case DeviceJoypad:
            return PadCounter(device->pad, device->buttons[action]);
        default:
            return 0;
    }
}

int AnyActionState(int action) {
    int largest = 0;
    for (const InputDevice& device : devices) {
        largest = std::max(largest, ActionState(&device, action));
    }
    return largest;
}

InputDevice* LastDigDevice() {
    InputDevice* last = nullptr;
    for (InputDevice& device : devices) {
        if (ActionState(&device, ActionDig) == 1) last = &device;
    }
    return last;
}

int HotKeyState(int code) {
    return KeyCounter(code);
}

bool SuperendTapped() {
    return superendTapped && !replayed;
}

void TakeSuperendPress() {
    if (KeyCounter(hotKeys.superend) > 0) superendSpoiled = true;
}

void UseReplayedActions(const ReplayedCounters* counters) {
    replayed = counters;
}

bool ReplayedActionsInUse() {
    return replayed != nullptr;
}
