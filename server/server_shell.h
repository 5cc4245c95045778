#pragma once
#include <optional>
#include <string>

#include "common/frame_pacing.h"
#include "kit/system/run_options.h"
// What surrounds the server's loop: the status window with its typed console (window_shell.cpp),
// or, in a build without the window, standard input and output only (plain_shell.cpp). The
// windowed shell runs headless too, when asked or when there is no display.

// Hands the parsed options (seed, clock, automation) to the shell; false with a message in error
// for options it cannot take (a script that cannot be loaded).
bool ApplyShellOptions(const RunOptions& options, std::string* error);
// Starts the window, or the headless kit; false (the reason shown) when neither can start.
bool StartShell(RunOptions& options);
bool ShellHeadless();
// The port the operator gives when neither the command line nor the configuration names one:
// typed into the window, or one line of standard input. Nothing when the operator left first.
std::optional<int> PromptForPort();
void ShellBeginFrame();
// The status window, every few iterations (nothing headless).
void ShellDraw(const FramePacing& pacing, int loopCounter);
// True once the window was closed, a stop signal came or the frame limit was reached.
bool ShellClosed();
void EndShell();
