#pragma once
#include <string>
// The operator's console for a server that runs as a service (its standard input is /dev/null):
// a local UNIX socket, readable and writable by the service's user and group only. A client
// sends one console line and gets back every line the command logged, then a NUL that says the
// server answered. `tarnox-server --command "LINE"` is that client.

// The socket of the server on port, where the server's folder decision puts it.
std::string ControlSocketPath(const std::string& runtimeFolder, int port);
// The system service's runtime folder (its units name it), tried by the client after its own.
constexpr const char* kServiceRuntimeFolder = "/run/tarnox-server";

// Binds the socket at path (a stale socket left there is replaced; anything else is refused).
// False with the reason in error.
bool OpenControlSocket(const std::string& path, std::string* error);
// Once per frame: accepts waiting clients, reads what they sent, and answers each finished line
// by running it as the console would. Never waits.
void ServeControlRequests();
// Closes the socket and removes it from the folder.
void CloseControlSocket();

// The client: sends line to the server at path, writes its answer to standard output. Returns
// the exit status: 0 when the server answered, 1 when none could be reached or it went away.
int SendControlCommand(const std::string& path, const std::string& line);
