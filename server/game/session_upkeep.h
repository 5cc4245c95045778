#pragma once
#include "kit/core/clock.h"
// The periodic work of the sessions: the game status every 181 frames (and on every new state)
// with the time each round trip is measured against, and the silence check every 301 frames.

constexpr int kStatusPeriodFrames = 180;
constexpr int kTimeoutCheckFrames = 300;
constexpr Millis kActiveSilenceMs = 60000;
constexpr Millis kReservedSilenceMs = 10000;

void ResetSessionUpkeep();
// Sends `Status` when forced or when its countdown has run out.
void BroadcastStatus(bool force);
Millis LastStatusTime();
// Drops connected participants that stayed silent too long.
void CheckTimeouts();
