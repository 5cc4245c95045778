#pragma once
#include <string>
#include <vector>

#include "server/game/participants.h"
// The operator's ban commands: "ban SLOT [MINUTES]", "ban A.B.C.D [MINUTES]", "unban A.B.C.D" and
// "bans". A ban also kicks whoever is connected from the address.

// words[0] is the command's name. Each is true when it did what it was asked (a ban or unban
// that could not be saved is not), false with the reason logged.
bool BanCommand(const std::vector<std::string>& words);
bool UnbanCommand(const std::vector<std::string>& words);
bool ListBansCommand();
// The ban that follows a kick, for the configured minutes; none when they are 0 or less.
void BanAfterKick(const Participant& kicked);
