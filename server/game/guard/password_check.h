#pragma once
#include <optional>
#include <string>

#include "kit/core/clock.h"
// Password checks off the frame: Argon2id takes a few hundred milliseconds by design, which on
// the frame thread would freeze every player. One check runs at a time on a worker thread, and
// checks start about once a second server-wide, so forged addresses cannot keep a core busy.

// Checks that may start back to back; after them, one a second.
constexpr int kPasswordCheckBurst = 4;
constexpr Millis kPasswordCheckSpacingMs = 1000;

// Starts checking password against hash on the worker; false (nothing started) while a check is
// in flight or when the rate is used up.
bool StartPasswordCheck(const std::string& hash, std::string password);
// Whether the password matched, once the check has finished (once per check); none while it
// runs and when none was started.
std::optional<bool> TakePasswordCheckResult();
// Waits for a check in flight and forgets it and the rate (server start, tests).
void ResetPasswordChecks();
