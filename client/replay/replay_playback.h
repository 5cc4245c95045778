#pragma once
#include <cstddef>

#include "client/replay/replay_format.h"
// A replay's actions fed to the game's own frame: while playing, device slots read the frame's
// recorded actions and have the kinds they had when it was recorded; keys and pads read as
// untouched during each step.

// Takes over the device slots for replay (its difficulty goes on the map; the caller has reset
// the run from the replay's generator state first).
void StartReplayInput(const Replay& replay);
// The actions of one recorded frame, in use until the next call.
void UseReplayFrame(const ReplayFrame& frame);
// Enter joined the first keyboard player in the frame in use.
bool ReplayFrameEnterJoin();
// Gives the device slots back to the devices.
void StopReplayInput();
// The frame in which the first player joined, the first of the play (before it, the difficulty
// screen waits): where watching and videos start. 0 when nobody joined.
std::size_t FirstPlayFrame(const Replay& replay);
