#pragma once
#include <string>
// Telling the service manager how the server is doing (readiness, a heartbeat for its watchdog,
// a status line, the start of a stop). Every call does nothing when the server was not started
// by a service manager that listens.

// The socket is bound and the first game has begun.
void NotifyReady(int port);
// Once per main-loop iteration: the watchdog's heartbeat (a few times per watchdog period) and
// the status line with the players and the game's state when it changed.
void NotifyServiceFrame();
// The server is shutting down (a stop signal or the end of the loop).
void NotifyStopping();
// The status line the server shows the service manager, e.g. "port 51200, 2/8 players, playing".
std::string ServiceStatusLine(int port);
