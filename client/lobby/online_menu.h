#pragma once
#include <string>
#include <vector>
// The online menu scene: first the server list page (servers found on the network, favourites,
// servers joined lately), then the player name and the server address (with the servers joined
// lately offered by Up and Down), the connection attempt, and the screens that say why an attempt
// failed or a session was lost, from which the player goes back or reconnects.

enum OnlineMenuState {
    MenuEntering = 0,
    MenuWaiting = 1,
    MenuFailed = 2,
    MenuLost = 3,
    MenuJoined = 4,
    MenuServerList = 5,
};

enum OnlineMenuItem { ItemName = 0, ItemAddress = 1, ItemConnect = 2, ItemBack = 3 };
constexpr int kOnlineMenuItems = 4;

// The two choices of the failed and lost screens; going back is chosen at first, as before the
// screens offered a choice.
enum EndScreenChoice { ChoiceReconnect = 0, ChoiceBack = 1 };
constexpr int kRecentServerCount = 8;
constexpr int kFavouriteServerCount = 16;

struct OnlineMenu {
    int state = MenuEntering;
    int selection = ItemName;
    // While entering: 1 while the selected field is edited. On the failed and lost screens: the
    // frames since the screen began.
    int editing = 0;
    bool closed = false;
    std::string nameText;
    std::string addressText = "localhost";
    int nameInput = -1;
    int addressInput = -1;
    std::vector<std::string> recentServers;     // newest first, at most kRecentServerCount
    std::vector<std::string> favouriteServers;  // at most kFavouriteServerCount
    // The list page's chosen row: its address, or empty for typing an address.
    std::string pageChoice;
    // A server chosen on the list page: the name field is edited, and Enter there joins.
    bool joinAfterName = false;
    // The chosen server's name and description for the join screens; empty when typed by hand.
    std::string serverName;
    std::string serverDescription;
    // While the address is edited: the recent server the field shows, or -1 for the text it had.
    int recentIndex = -1;
    int endChoice = ChoiceBack;
};

extern OnlineMenu onlineMenu;

constexpr int kNameFieldBytes = 16;
constexpr int kAddressFieldBytes = 50;
// The failed and lost screens ignore OK for this many frames.
constexpr int kEndScreenHoldFrames = 30;

// Shows the menu at the server list page (or at the given state); makes the two text fields if
// they do not exist.
void OpenOnlineMenu(int state = MenuServerList);
void UpdateOnlineMenu();
void DrawOnlineMenu();
// Deletes both fields and marks the menu finished.
void CloseOnlineMenu();
// Closes the online menu's inputs if it is still open (a run is being reset).
void CloseOnlineMenuIfOpen();
// A server joined: first in the recent servers, once.
void RememberServer(const std::string& address);
// Adds the address to the favourites, or removes it when it is one; false when the favourites
// are full.
bool ToggleFavourite(const std::string& address);
void ForgetRecentServer(const std::string& address);
