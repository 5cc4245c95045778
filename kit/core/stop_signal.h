#pragma once
// SIGINT and SIGTERM end a program's loop at the end of the current iteration, like closing its
// window.

void InstallStopSignalHandlers();
bool StopSignalReceived();
