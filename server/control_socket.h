#pragma once
#include <string>
#include <vector>
// The operator's console for a server that runs as a service (its standard input is /dev/null):
// a local UNIX socket. A client sends one console line and gets back every line the command
// logged, a last line "status: ok" or "status: refused" (whether the command did what it was
// asked), then a NUL that says the server answered. `tarnox-server --command "LINE"` is that
// client; it prints the lines and turns the status line into its exit status.

// The socket of the server on port, where the server's folder decision puts it.
std::string ControlSocketPath(const std::string& runtimeFolder, int port);
// The system service's runtime folder (its units name it), tried by the client after its own.
constexpr const char* kServiceRuntimeFolder = "/run/tarnox-server";

// --command's exit statuses beside the program's own (1: no server answered).
constexpr int kCommandDone = 0;
constexpr int kNoServerAnswered = 1;
constexpr int kCommandRefused = 3;

// Binds the socket at path (a stale socket left there is replaced; anything else is refused),
// readable and writable by the user alone, or by its group too when groupShared (the service's
// runtime folder, whose group is the operators'). False with the reason in error.
bool OpenControlSocket(const std::string& path, bool groupShared, std::string* error);
// Once per frame: accepts waiting clients, reads what they sent, answers each finished line by
// running it as the console would, and sends what the socket takes of the answers. Never waits:
// a client that does not read its answer is dropped.
void ServeControlRequests();
// Closes the socket and removes it from the folder.
void CloseControlSocket();

// The client: sends line to the first server that listens at one of paths (a path with nothing
// there, or a socket nobody listens on any more, gives way to the next) and writes its answer to
// standard output. Returns kCommandDone, kCommandRefused (the reason is in the answer), or
// kNoServerAnswered when none could be reached or it went away.
int SendControlCommand(const std::vector<std::string>& paths, const std::string& line);
