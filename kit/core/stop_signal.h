#pragma once
// SIGINT and SIGTERM end a program's loop at the end of the current iteration, like closing its
// window. A call the signal finds blocked is interrupted (it fails with EINTR) rather than
// restarted, so no wait can hold a stop up.

void InstallStopSignalHandlers();
bool StopSignalReceived();
