/*
 * Takes the server from its reset state to an open port and back to closed. PrepareServer comes
 * first, then a port is settled from the command line, the configuration or the prompt, and
 * OpenServer binds it; StartFirstGame follows a successful open. The port number is kept here,
 * while the socket is kept behind SetServerSocket and ServerSocket, where -1 means none.
 */
#include "server/server_lifetime.h"

#include <charconv>
#include <cstdio>

#include "common/text_utils.h"
#include "common/version.h"
#include "kit/core/clock.h"
#include "kit/core/standard_input.h"
#include "kit/core/stop_signal.h"
#include "kit/core/udp.h"
#include "net/protocol.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/game_cycle.h"
#include "server/game/guard/bans.h"
#include "server/game/guard/operators.h"
#include "server/game/guard/request_limits.h"
#include "server/game/map_server.h"
#include "server/game/participant_events.h"
#include "server/game/participants.h"
#include "server/game/session_upkeep.h"
#include "server/game/votes.h"

namespace {
constexpr int kHighestPort = 65535;
// Stays -1 until OpenServer is called; closing the server does not reset it.
int serverPort = -1;
}  // namespace

void PrepareServer() {
    ServerMap().InitBlockTable();
    CreateParticipants();
    ResetLifeCycle();
    ResetVote();
    ResetSessionUpkeep();
    ResetOperators();
    ResetRequestLimits();
    EnsureConfig(true);
}

std::optional<int> ChoosePort(const std::vector<std::string>& words, int configuredPort,
                              std::string* error) {
    int port = configuredPort;
    for (const std::string& word : words) {
        std::size_t equals = word.find('=');
        if (equals == std::string::npos || word.substr(0, equals) != "port") continue;
        std::string value = word.substr(equals + 1);
        if (value.empty()) continue;
        int parsed = 0;
        auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        // The whole value must be a number: "80x" stops at the x and is refused, and digits too
        // many for an int set failure.
        if (failure != std::errc() || end != value.data() + value.size() || parsed < 1 ||
            parsed > kHighestPort) {
            if (error) *error = "port=" + value + " is not a UDP port (1-65535)";
            return std::nullopt;
        }
        port = parsed;
    }
    return port;
}

int PromptedPort(int typed) {
    return typed <= 0 || typed > kHighestPort ? DefaultPort : typed;
}

std::optional<int> PromptForPortOnStandardInput() {
    // No one can answer an input that has already ended (the service manager's /dev/null): the
    // default is taken without writing the question into the journal.
    if (StandardInputEnded()) return PromptedPort(0);
    std::printf("%s\n", Tr(kPortPromptText));
    std::fflush(stdout);
    std::string line;
    // The line is polled before the end of input is checked, so a last line followed at once by
    // the end still counts.
    while (!PollStandardInputLine(&line)) {
        if (StopSignalReceived()) return std::nullopt;
        if (StandardInputEnded()) return PromptedPort(0);
        Sleep(kPromptPauseMs);
    }
    return PromptedPort(TextToInt(line));
}

bool OpenServer(int port) {
    EnsureConfig(false);
    serverPort = port;
    int socket = MakeUDPSocket(port);
    // Returning here leaves the log unopened and the stored socket untouched, though ServerPort()
    // already gives the new port.
    if (socket < 0) return false;
    SetServerSocket(socket);
    OpenLog();
    Log(Tr("サーバーを立てた"));
    Log(Fill(Tr("バージョン = %s"), {VersionString()}));
    Log("Port = " + std::to_string(port));
    Log(Fill(Tr("ログファイル名 : %s"), {CurrentLogFileName()}));
    LoadBans();
    return true;
}

void StartFirstGame() {
    NewGame();
}

void CloseServer() {
    // Everyone leaves while the socket and the log are still open; the steps below take those
    // away.
    for (Participant& p : Participants()) LeaveParticipant(p);
    SaveConfig();
    DiscardConfig();
    Log(Tr("サーバーを閉じた"));
    CloseLog();
    if (ServerSocket() >= 0) DeleteUDPSocket(ServerSocket());
    SetServerSocket(-1);
}

int ServerPort() {
    return serverPort;
}
