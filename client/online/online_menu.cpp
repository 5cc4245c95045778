#include "client/online/online_menu.h"

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/online/session.h"
#include "kit/system/key_input.h"

OnlineMenu onlineMenu;

namespace {
bool Pressed(int action) {
    return AnyActionState(action) == 1;
}

int& InputOf(int item) {
    return item == ItemName ? onlineMenu.nameInput : onlineMenu.addressInput;
}

std::string& TextOf(int item) {
    return item == ItemName ? onlineMenu.nameText : onlineMenu.addressText;
}

int MakeField(int maxBytes, bool singleByteOnly, const std::string& text) {
    int handle = MakeKeyInput(maxBytes, true, singleByteOnly, false);
    SetKeyInputString(text, handle);
    return handle;
}

void StartEditing(int item) {
    SetActiveKeyInput(InputOf(item));
    frameState.textInputActive = true;
    onlineMenu.editing = 1;
}

// Enter keeps the typed text, Escape restores the field's text.
void UpdateEditing() {
    const int item = onlineMenu.selection;
    const int handle = InputOf(item);
    const int status = CheckKeyInput(handle);
    if (status == 0) return;
    if (status == 1) {
        TextOf(item) = GetKeyInputString(handle);
    } else {
        SetKeyInputString(TextOf(item), handle);
    }
    SetActiveKeyInput(-1);
    frameState.textInputActive = false;
    onlineMenu.editing = 0;
}

void StartConnecting() {
    session.ownName = onlineMenu.nameText;
    Connect(onlineMenu.addressText);
    onlineMenu.state = MenuWaiting;
}

void UpdateEntering() {
    if (onlineMenu.editing) {
        UpdateEditing();
        return;
    }
    if (Pressed(ActionUp)) {
        onlineMenu.selection = (onlineMenu.selection + kOnlineMenuItems - 1) % kOnlineMenuItems;
    }
    if (Pressed(ActionDown)) onlineMenu.selection = (onlineMenu.selection + 1) % kOnlineMenuItems;
    const bool ok = MenuChosen() || (!frameState.textInputActive && HotKeyState(hotKeys.chat) == 1);
    if (!ok) {
        if (MenuBack()) CloseOnlineMenu();
        return;
    }
    switch (onlineMenu.selection) {
        case ItemName:
        case ItemAddress:
            StartEditing(onlineMenu.selection);
            break;
        case ItemConnect:
            StartConnecting();
            break;
        case ItemBack:
            CloseOnlineMenu();
            break;
    }
}

void UpdateWaiting() {
    if (session.state == SessionIdle) {
        onlineMenu.state = MenuFailed;
        onlineMenu.editing = 0;
    } else if (session.state == SessionJoined) {
        onlineMenu.state = MenuJoined;
    }
}

// The failed and lost screens: OK closes them once they have been up for a moment.
void UpdateEndScreen() {
    ++onlineMenu.editing;
    if (onlineMenu.editing > kEndScreenHoldFrames && (MenuChosen() || MenuBack())) {
        CloseOnlineMenu();
    }
}
}  // namespace

void OpenOnlineMenu() {
    onlineMenu.state = MenuEntering;
    onlineMenu.closed = false;
    onlineMenu.editing = 0;
    onlineMenu.selection = ItemName;
    if (onlineMenu.nameInput < 0) {
        onlineMenu.nameInput = MakeField(kNameFieldBytes, false, onlineMenu.nameText);
    }
    if (onlineMenu.addressInput < 0) {
        onlineMenu.addressInput = MakeField(kAddressFieldBytes, true, onlineMenu.addressText);
    }
}

void UpdateOnlineMenu() {
    switch (onlineMenu.state) {
        case MenuEntering:
            UpdateEntering();
            break;
        case MenuWaiting:
            UpdateWaiting();
            break;
        case MenuFailed:
        case MenuLost:
            UpdateEndScreen();
            break;
        case MenuJoined:
            CloseOnlineMenu();
            break;
    }
}

void CloseOnlineMenu() {
    if (onlineMenu.state == MenuEntering && onlineMenu.editing) {
        SetActiveKeyInput(-1);
        frameState.textInputActive = false;
        onlineMenu.editing = 0;
    }
    for (int* handle : {&onlineMenu.nameInput, &onlineMenu.addressInput}) {
        if (*handle >= 0) DeleteKeyInput(*handle);
        *handle = -1;
    }
    onlineMenu.closed = true;
}

void CloseOnlineMenuIfOpen() {
    if (!onlineMenu.closed) CloseOnlineMenu();
}
