/*
 * Drives the online menu as a state machine, one step per UpdateOnlineMenu call: entering the name
 * and address, waiting for the session, then joined or an end screen that can reconnect. The
 * accepted texts live in onlineMenu, while the key input fields are made by OpenOnlineMenu and
 * deleted by CloseOnlineMenu. The editing member has two uses: a flag while a field is typed in,
 * and a frame counter on the end screens.
 */
#include "client/online/online_menu.h"

#include <algorithm>

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/online/session.h"
#include "client/screens/menu_list.h"
#include "kit/system/key_codes.h"
#include "kit/system/key_input.h"

OnlineMenu onlineMenu;

namespace {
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

bool KeyPressed(int code) {
    return keyHold[code] == 1;
}

void StartEditing(int item) {
    // -1 stands for the field's own text, so each edit starts its walk through the recent servers
    // from there.
    onlineMenu.recentIndex = -1;
    SetActiveKeyInput(InputOf(item));
    frameState.textInputActive = true;
    onlineMenu.editing = 1;
}

// The arrow keys (not the Up and Down actions, which may be letters one types) step through the
// recent servers: Up to older ones, Down back to newer ones and then to the text the field had.
void OfferRecentServer(int handle) {
    const int count = static_cast<int>(onlineMenu.recentServers.size());
    int index = onlineMenu.recentIndex;
    // With two servers, Up goes from -1 to 0 to 1 and stays there; with none, count - 1 is -1 and
    // the index cannot move.
    if (KeyPressed(kKeyUp)) index = std::min(index + 1, count - 1);
    if (KeyPressed(kKeyDown)) index = std::max(index - 1, -1);
    // Without this return the input would be rewritten every frame, over what is being typed.
    if (index == onlineMenu.recentIndex) return;
    onlineMenu.recentIndex = index;
    // Only the input changes here; addressText keeps the old text until Enter, so Down and Escape
    // can bring it back.
    SetKeyInputString(index < 0 ? onlineMenu.addressText : onlineMenu.recentServers[index], handle);
}

// Enter keeps the typed text, Escape restores the field's text.
void UpdateEditing() {
    const int item = onlineMenu.selection;
    const int handle = InputOf(item);
    if (item == ItemAddress) OfferRecentServer(handle);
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
    onlineMenu.endChoice = ChoiceBack;
}

void UpdateEntering() {
    if (onlineMenu.editing) {
        UpdateEditing();
        return;
    }
    MoveMenuCursor(onlineMenu.selection, kOnlineMenuItems);
    // The chat key also chooses an item, but not while a text input is active, when it may be a
    // typed letter.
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
        // The end screen counts its frames in editing, so the count has to start from zero.
        onlineMenu.editing = 0;
    } else if (session.state == SessionJoined) {
        onlineMenu.state = MenuJoined;
    }
}

// The failed and lost screens: Left and Right choose, OK acts once the screen has been up for a
// moment, and R reconnects at once (the same address, the same name).
void UpdateEndScreen() {
    // The counter holds back only the acts further down; Left and Right already move the choice
    // during the hold.
    ++onlineMenu.editing;
    if (MenuPressed(ActionLeft)) onlineMenu.endChoice = ChoiceReconnect;
    if (MenuPressed(ActionRight)) onlineMenu.endChoice = ChoiceBack;
    if (onlineMenu.editing <= kEndScreenHoldFrames) return;
    if (KeyPressed(kKeyR)) {
        StartConnecting();
    } else if (MenuChosen()) {
        if (onlineMenu.endChoice == ChoiceReconnect)
            StartConnecting();
        else
            CloseOnlineMenu();
    } else if (MenuBack()) {
        CloseOnlineMenu();
    }
}
}  // namespace

void OpenOnlineMenu() {
    onlineMenu.state = MenuEntering;
    onlineMenu.closed = false;
    onlineMenu.editing = 0;
    onlineMenu.selection = ItemName;
    // A handle below zero means that no field exists; one that is still open is used again.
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
    // Closing in mid-edit drops the typed text, as only Enter copies it to the menu's texts. The
    // active input and textInputActive are released here because UpdateEditing will not run again
    // to do it.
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

void RememberServer(const std::string& address) {
    std::vector<std::string>& recent = onlineMenu.recentServers;
    // An address already listed moves to the front instead of appearing twice: A, B, C becomes B,
    // A, C after B.
    recent.erase(std::remove(recent.begin(), recent.end(), address), recent.end());
    recent.insert(recent.begin(), address);
    if (recent.size() > kRecentServerCount) recent.resize(kRecentServerCount);
}
