#include "server/game/details_commands.h"

#include "common/text_catalogue.h"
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

// The line for a value set (changed, with the value) or emptied (cleared).
void Report(const char* cleared, const char* changed, const std::string& value) {
    Log(value.empty() ? std::string(Tr(cleared)) : Fill(Tr(changed), {value}));
}
}  // namespace

bool RunDetailsCommand(const std::string& text) {
    ServerConfig& config = Config();
    bool saved = false;
    if (IsCommand(text, "name")) {
        config.name = FittedServerName(Argument(text, "name"));
        saved = SaveConfig();
        Report(TrMark("サーバー名を消去"), TrMark("サーバー名を変更 : %s"), config.name);
    } else if (IsCommand(text, "description")) {
        config.description = FittedDescription(Argument(text, "description"));
        saved = SaveConfig();
        Report(TrMark("サーバーの説明を消去"), TrMark("サーバーの説明を変更 : %s"),
               config.description);
    }
    return saved;
}
