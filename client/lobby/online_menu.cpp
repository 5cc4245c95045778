#include "client/lobby/online_menu.h"

#include <algorithm>

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/lobby/server_list.h"
#include "client/online/session.h"
#include "client/screens/menu_list.h"
#include "kit/system/key_codes.h"
#include "kit/system/key_input.h"

OnlineMenu onlineMenu;

namespace {
constexpr int kKeyTab = 15;
constexpr int kKeyF = 33;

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

bool KeyHeldFirstFrame(int code) {
    return keyHold[code] == 1;
}

void OpenServerPage() {
    onlineMenu.state = MenuServerList;
    onlineMenu.pageChoice.clear();
    OpenServerList(onlineMenu.favouriteServers, onlineMenu.recentServers);
}

void StartEditing(int item) {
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
    if (KeyHeldFirstFrame(kKeyUp)) index = std::min(index + 1, count - 1);
    if (KeyHeldFirstFrame(kKeyDown)) index = std::max(index - 1, -1);
    if (index == onlineMenu.recentIndex) return;
    onlineMenu.recentIndex = index;
    SetKeyInputString(index < 0 ? onlineMenu.addressText : onlineMenu.recentServers[index], handle);
}

void StartConnecting() {
    session.ownName = onlineMenu.nameText;
    Connect(onlineMenu.addressText);
    onlineMenu.state = MenuWaiting;
    onlineMenu.endChoice = ChoiceBack;
}

// Enter keeps the typed text, Escape restores the field's text; after a server was chosen on
// the list page, Enter in the name field also joins it.
void UpdateEditing() {
    const int item = onlineMenu.selection;
    const int handle = InputOf(item);
    if (item == ItemAddress) OfferRecentServer(handle);
    const int status = CheckKeyInput(handle);
    if (status == 0) return;
    const bool join = status == 1 && item == ItemName && onlineMenu.joinAfterName;
    if (status == 1) {
        const std::string text = GetKeyInputString(handle);
        // A server typed by hand is no longer the one chosen on the list page.
        if (item == ItemAddress && text != TextOf(item)) {
            onlineMenu.serverName.clear();
            onlineMenu.serverDescription.clear();
        }
        TextOf(item) = text;
    } else {
        SetKeyInputString(TextOf(item), handle);
    }
    SetActiveKeyInput(-1);
    frameState.textInputActive = false;
    onlineMenu.editing = 0;
    onlineMenu.joinAfterName = false;
    if (join) StartConnecting();
}

void UpdateEntering() {
    if (onlineMenu.editing) {
        UpdateEditing();
        return;
    }
    MoveMenuCursor(onlineMenu.selection, kOnlineMenuItems);
    const bool ok = MenuChosen() || (!frameState.textInputActive && HotKeyState(hotKeys.chat) == 1);
    if (!ok) {
        if (MenuBack()) OpenServerPage();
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
            OpenServerPage();
            break;
    }
}

// The page's rows: typing an address first, then the servers in the order shown.
int PageRows() {
    return 1 + static_cast<int>(serverList.rows.size());
}

int PageIndex() {
    for (int i = 0; i < static_cast<int>(serverList.rows.size()); ++i)
        if (serverList.rows[i].address == onlineMenu.pageChoice) return i + 1;
    return 0;
}

// Leaves the page (nothing more is sent) for the form, with item's field edited.
void LeavePageFor(int item) {
    CloseServerList();
    onlineMenu.state = MenuEntering;
    onlineMenu.selection = item;
    StartEditing(item);
}

void TypeAddress() {
    onlineMenu.serverName.clear();
    onlineMenu.serverDescription.clear();
    LeavePageFor(ItemAddress);
}

// The chosen server becomes the address; the name is asked as before and Enter there joins.
void JoinFromPage(const ServerRow& row) {
    onlineMenu.addressText = row.address;
    SetKeyInputString(row.address, onlineMenu.addressInput);
    onlineMenu.serverName = row.details.name;
    onlineMenu.serverDescription = row.details.description;
    LeavePageFor(ItemName);
    onlineMenu.joinAfterName = true;
}

// Up and Down choose; Enter (or Dig) joins the chosen server or, on the first row, types an
// address; Tab types an address from any row; F (or Right) adds or removes a favourite, Delete
// forgets a recent server, R (or Pause) asks every server again; back leaves the menu.
void UpdateServerPage() {
    UpdateServerList();
    int index = PageIndex();
    MoveMenuCursor(index, PageRows());
    onlineMenu.pageChoice = index == 0 ? std::string() : serverList.rows[index - 1].address;
    const std::string chosen = onlineMenu.pageChoice;
    if (KeyHeldFirstFrame(kKeyTab)) {
        TypeAddress();
        return;
    }
    if (KeyHeldFirstFrame(kKeyR) || MenuPressed(ActionPause)) RefreshServerList();
    if (!chosen.empty() && (KeyHeldFirstFrame(kKeyF) || MenuPressed(ActionRight))) {
        ToggleFavourite(chosen);
        SetServerListSources(onlineMenu.favouriteServers, onlineMenu.recentServers);
    }
    // Delete is also a key set's Jump, which menus read as back: here it only forgets.
    if (KeyHeldFirstFrame(kKeyDelete)) {
        ForgetRecentServer(chosen);
        SetServerListSources(onlineMenu.favouriteServers, onlineMenu.recentServers);
        return;
    }
    if (MenuChosen()) {
        if (index == 0)
            TypeAddress();
        else
            JoinFromPage(serverList.rows[index - 1]);
        return;
    }
    if (MenuBack()) CloseOnlineMenu();
}

void UpdateWaiting() {
    if (session.state == SessionIdle) {
        onlineMenu.state = MenuFailed;
        onlineMenu.editing = 0;
    } else if (session.state == SessionJoined) {
        onlineMenu.state = MenuJoined;
    }
}

// The failed and lost screens: Left and Right choose, OK acts once the screen has been up for a
// moment, and R reconnects at once (the same address, the same name).
void UpdateEndScreen() {
    ++onlineMenu.editing;
    if (MenuPressed(ActionLeft)) onlineMenu.endChoice = ChoiceReconnect;
    if (MenuPressed(ActionRight)) onlineMenu.endChoice = ChoiceBack;
    if (onlineMenu.editing <= kEndScreenHoldFrames) return;
    if (KeyHeldFirstFrame(kKeyR)) {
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

void OpenOnlineMenu(int state) {
    onlineMenu.state = MenuEntering;
    onlineMenu.closed = false;
    onlineMenu.editing = 0;
    onlineMenu.selection = ItemName;
    onlineMenu.joinAfterName = false;
    if (onlineMenu.nameInput < 0) {
        onlineMenu.nameInput = MakeField(kNameFieldBytes, false, onlineMenu.nameText);
    }
    if (onlineMenu.addressInput < 0) {
        onlineMenu.addressInput = MakeField(kAddressFieldBytes, true, onlineMenu.addressText);
    }
    if (state == MenuServerList)
        OpenServerPage();
    else
        onlineMenu.state = state;
}

void UpdateOnlineMenu() {
    switch (onlineMenu.state) {
        case MenuServerList:
            UpdateServerPage();
            break;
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
    CloseServerList();
    onlineMenu.joinAfterName = false;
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
    recent.erase(std::remove(recent.begin(), recent.end(), address), recent.end());
    recent.insert(recent.begin(), address);
    if (recent.size() > kRecentServerCount) recent.resize(kRecentServerCount);
}

bool ToggleFavourite(const std::string& address) {
    std::vector<std::string>& favourites = onlineMenu.favouriteServers;
    const auto found = std::find(favourites.begin(), favourites.end(), address);
    if (found != favourites.end()) {
        favourites.erase(found);
        return true;
    }
    if (favourites.size() >= kFavouriteServerCount) return false;
    favourites.push_back(address);
    return true;
}

void ForgetRecentServer(const std::string& address) {
    std::vector<std::string>& recent = onlineMenu.recentServers;
    recent.erase(std::remove(recent.begin(), recent.end(), address), recent.end());
}
