#include "server/game/details_commands.h"

#include "server/files/server_config.h"
#include "server/files/server_log.h"

namespace {
// The text after the command word and one space; empty when there is none.
std::string Argument(const std::string& text, const std::string& command) {
    return text.size() > command.size() + 1 ? text.substr(command.size() + 1) : std::string();
}

bool IsCommand(const std::string& text, const std::string& command) {
    return text == command || text.rfind(command + " ", 0) == 0;
}

void Report(const std::string& what, const std::string& value) {
    Log(value.empty() ? what + "を消去" : what + "を変更 : " + value);
}
}  // namespace

bool RunDetailsCommand(const std::string& text) {
    ServerConfig& config = Config();
    bool saved = false;
    if (IsCommand(text, "name")) {
        config.name = FittedServerName(Argument(text, "name"));
        saved = SaveConfig();
        Report("サーバー名", config.name);
    } else if (IsCommand(text, "description")) {
        config.description = FittedDescription(Argument(text, "description"));
        saved = SaveConfig();
        Report("サーバーの説明", config.description);
    }
    return saved;
}
