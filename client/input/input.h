#pragma once
#include <array>
#include <string>
// Keyboard and joypads as hold counters (0 up, 1 pressed this frame, n held n frames), the four
// local input devices that turn them into actions, and the global hot keys.

constexpr int kKeyCodes = 256;
constexpr int kMaxPads = 16;
constexpr int kPadBits = 32;
constexpr int kActionCount = 8;  // actions 0..7 have a binding on every device
constexpr int kDeviceSlots = 4;
constexpr int kKeySets = 2;

enum Action {
    ActionUp = 0,
    ActionDown = 1,
    ActionLeft = 2,
    ActionRight = 3,
    ActionJump = 4,
    ActionDig = 5,
    ActionBomb = 6,
    ActionPause = 7,
    ActionDecide = 9,   // reads as Dig
    ActionCancel = 10,  // reads as the longer held of Bomb and Jump
};

// Pad button bits 0..3 are the directions.
enum PadDirectionBit { PadDown = 0, PadLeft = 1, PadRight = 2, PadUp = 3 };

enum DeviceKind { DeviceNone = 0, DeviceKeyboard = 1, DeviceJoypad = 2 };

using Bindings = std::array<int, kActionCount>;

struct InputDevice {
    Bindings keys{};     // key code per action (keyboard devices)
    Bindings buttons{};  // pad button bit per action (joypad devices); outside 0..31 unbound
    int slot = -1;       // 0..3, -1 for the empty device
    int kind = DeviceNone;
    int pad = 0;      // pad number (0-based) of a joypad device
    int keySet = -1;  // key set of a keyboard device
};

// Escape held this many frames leaves to the title. Let go within kTapFrames it is a tap; held
// longer and let go, the player changed their mind and nothing happens.
constexpr int kLeaveHoldFrames = 90;
constexpr int kTapFrames = 20;

struct HotKeys {
    int superend = 1;  // Escape: held 90 frames leaves to the title
    int info = 61;     // F3: debug overlay
    int chat = 28;     // Enter: chat line
    int voteok = 59;   // F1
    int voteng = 60;   // F2
};

// Raw counters, indexed by key code and by pad number and button bit.
extern std::array<int, kKeyCodes> keyHold;
extern std::array<std::array<int, kPadBits>, kMaxPads> padHold;

extern std::array<Bindings, kKeySets> keySets;
extern HotKeys hotKeys;

extern const Bindings kDefaultKeySets[kKeySets];
extern const Bindings kDefaultPadButtons;

// Start-up: decides each slot's kind from the pads present now, gives every device the default
// buttons and the keyboard devices their key sets. Also resets key sets and hot keys to defaults.
void CreateInputDevices();
// The same for a given number of pads.
void CreateInputDevices(int padCount);
// Copies the key sets into the keyboard devices again (after loading or rebinding).
void ApplyKeySets();
// Once per frame before any logic; -1 (every counter unchanged) when the key read fails.
int UpdateInput();

// One frame's raw state as the kit reports it.
struct PadReading {
    unsigned int mask = 0;  // button bits
    int pov = -1;           // first hat, hundredths of a degree clockwise from up; -1 centred
    int stickX = 0;         // first stick, -1000..1000, y positive downwards
    int stickY = 0;
};
struct RawInput {
    std::array<char, kKeyCodes> keys{};  // non-zero while down
    bool focused = true;
    int padCount = 0;
    std::array<PadReading, kMaxPads> pads{};
};
// Advances every counter from one frame's raw state (UpdateInput reads it from the kit).
void ApplyRawInput(const RawInput& raw);

// A replay's actions: while in use, the actions of device slots 0..3 read these hold counters
// instead of the devices, and the superend key is never tapped (raw keys are the caller's to
// clear). nullptr goes back to the devices.
using ReplayedCounters = std::array<std::array<int, kActionCount>, kDeviceSlots>;
void UseReplayedActions(const ReplayedCounters* counters);
bool ReplayedActionsInUse();

// Device slots 0..3; any other slot gives the empty device, on which every action reads 0.
InputDevice* DeviceOf(int slot);
InputDevice* EmptyDevice();

// Hold counter of an action on one device (nullptr reads as the empty device).
int ActionState(const InputDevice* device, int action);
// The largest counter of the action over the four devices.
int AnyActionState(int action);
// The last device in slot order whose Dig was pressed this frame, or nullptr.
InputDevice* LastDigDevice();
// Hold counter of a hot key's code (0 for a code outside the table).
int HotKeyState(int code);

// The superend key (Escape) let go this frame after a hold of at most kTapFrames, while
// no text field had the keyboard during the hold and nothing took the press.
bool SuperendTapped();
// Something used the superend press that is down now (a cancelled key wait): its release is no
// tap.
void TakeSuperendPress();

// Names shown by the settings menu.
std::string KeyName(int code);
std::string ButtonName(int bit);
std::string ActionName(int action);
// The key or button a device has for an action ("J", "Button 4"), and the device itself
// ("キーボード 1", "パッド 2"); empty for the empty device.
std::string DeviceBindingName(const InputDevice& device, int action);
std::string DeviceName(const InputDevice& device);
// The action's binding on every device slot that has a device, in slot order, joined by " / "
// ("J / Page Down / パッド1 Button 4").
std::string BindingsOfAllDevices(int action);
