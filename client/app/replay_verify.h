#pragma once
#include <string>

#include "client/replay/replay_format.h"
// Simulating a replay through the game's own frame, and checking its result.

// Exit statuses of --verify-replay.
constexpr int kReplayMatches = 0;
constexpr int kReplayDiffers = 1;
constexpr int kReplayUnreadable = 2;

// Resets the run from the replay's generator state and takes over the device slots; false
// (nothing changed) when the state is not one the generator accepts.
bool BeginReplaySimulation(const Replay& replay);
// Reads a replay file and begins its simulation; false, with the refusal on standard error, when
// the file is not a replay this program can read.
bool BeginReplayFile(const std::string& path, Replay* replay);
// Runs the scene machine once with frame f's actions, drawing when asked.
void StepReplayFrame(const Replay& replay, std::size_t frame, bool draw);
// The result the simulation has reached, ended as its scene says.
ReplayResult SimulatedResult();

// --verify-replay: reads the file, simulates every frame without drawing, prints what it found
// and returns kReplayMatches, kReplayDiffers or kReplayUnreadable.
int VerifyReplay(const std::string& path);
