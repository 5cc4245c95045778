#pragma once
#include "kit/system/run_options.h"

// The whole life of the client: kit start, loading, the main loop, shut-down. Returns the
// program's exit status (0, or -1 when the kit cannot start; with --verify-replay the status of
// the check instead of a main loop).
int RunClient(const RunOptions& options);
