#pragma once
#include <string>
#include <vector>
// Opening and closing the server: the participant table and the configuration, the socket and
// the log, and the orderly close that disconnects everyone.

// The catalogue, the eight participant records and the configuration; the state of a fresh run.
void PrepareServer();
// The configured port, unless a word "port=N" on the command line overrides it.
int ChoosePort(const std::vector<std::string>& words, int configuredPort);
// The port the operator typed at the prompt: nothing, 0 or less, or above 65535 give 51200.
int PromptedPort(int typed);
// Opens the socket on port and starts the log; false (nothing logged) when the socket cannot be
// made.
bool OpenServer(int port);
// The first game and everything after a successful OpenServer.
void StartFirstGame();
// Every connected participant leaves, the configuration is saved and discarded, the log closes
// and the socket is released.
void CloseServer();
int ServerPort();
