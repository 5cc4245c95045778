#pragma once
#include <string>

// The texts the online menu shows for an end reason (an EndReason of the session).
std::string FailedAttemptText(int reason);
std::string LostSessionText(int reason);
