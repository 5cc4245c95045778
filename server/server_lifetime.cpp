#include "server/server_lifetime.h"

#include "common/text_utils.h"
#include "common/version.h"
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
constexpr int HighestPort = 65535;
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

int ChoosePort(const std::vector<std::string>& words, int configuredPort) {
    int port = configuredPort;
    for (const std::string& word : words) {
        std::vector<std::string> parts = Split(word, "=");
        if (parts.size() >= 2 && parts[0] == "port" && !parts[1].empty())
            port = TextToInt(parts[1]);
    }
    return port;
}

int PromptedPort(int typed) {
    return typed <= 0 || typed > HighestPort ? DefaultPort : typed;
}

bool OpenServer(int port) {
    EnsureConfig(false);
    serverPort = port;
    int socket = MakeUDPSocket(port);
    if (socket < 0) return false;
    SetServerSocket(socket);
    OpenLog();
    Log("サーバーを立てた");
    Log("バージョン = " + VersionString());
    Log("Port = " + std::to_string(port));
    Log("ログファイル名 : " + CurrentLogFileName());
    LoadBans();
    return true;
}

void StartFirstGame() {
    NewGame();
}

void CloseServer() {
    for (Participant& p : Participants()) LeaveParticipant(p);
    SaveConfig();
    DiscardConfig();
    Log("サーバーを閉じた");
    CloseLog();
    if (ServerSocket() >= 0) DeleteUDPSocket(ServerSocket());
    SetServerSocket(-1);
}

int ServerPort() {
    return serverPort;
}
