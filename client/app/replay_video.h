#pragma once
#include <string>
// A replay written as a video with its sound (--replay FILE --video OUT): simulated headless at
// 1x through the game's own frame, each drawn frame one picture at 60 frames a second, the sound
// the frame started mixed by the game's own mixer at the video's rate.

// Exit statuses besides --verify-replay's kReplayUnreadable (the replay cannot be read, or OUT
// has an ending the writer does not know).
constexpr int kVideoWritten = 0;
constexpr int kVideoNotWritten = 1;  // OUT could not be written, an encoder failed, or a stop

// Before the kit starts: its sound is then mixed into the video, not to a device.
void PrepareReplayVideo();
// Writes the replay at replayPath to videoPath (through a temporary beside it, so a failed or
// stopped export leaves no file posing as finished), showing its progress on standard error.
int WriteReplayVideo(const std::string& replayPath, const std::string& videoPath);
