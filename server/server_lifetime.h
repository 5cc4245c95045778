#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
// Opening and closing the server: the participant table and the configuration, the socket and
// the log, and the orderly close that disconnects everyone.

// The catalogue, the eight participant records and the configuration; the state of a fresh run.
void PrepareServer();
// No port given or configured: the operator is asked.
constexpr int kPortToAsk = -1;
// The configured port (kPortToAsk when none), unless a word "port=N" on the command line
// overrides it (the last one wins; "port=" alone is no word). Nothing, with the reason in error,
// when a word names no port 1-65535: such a server could be reached by no one.
std::optional<int> ChoosePort(const std::vector<std::string>& words, int configuredPort,
                              std::string* error = nullptr);
// The port the operator typed at the prompt: nothing, 0 or less, or above 65535 give 51200.
int PromptedPort(int typed);
// How long a port prompt waits between looks at its input.
constexpr int kPromptPauseMs = 20;
constexpr const char* kPortPromptText = TrMark("ポート(UDP)を入力(省略するとデフォルト)");
// The prompt on standard input: one line; an empty line or the end of input gives the default
// port, a stop signal nothing. An input that has ended before is not asked at all.
std::optional<int> PromptForPortOnStandardInput();
// Opens the socket on port and starts the log; false (nothing logged) when the socket cannot be
// made.
bool OpenServer(int port);
// The first game and everything after a successful OpenServer.
void StartFirstGame();
// Every connected participant leaves, the configuration is saved and discarded, the log closes
// and the socket is released.
void CloseServer();
int ServerPort();
