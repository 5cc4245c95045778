#include "server/game/commands.h"

#include <climits>
#include <optional>
#include <vector>

#include "common/text_utils.h"
#include "net/messages.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/details_commands.h"
#include "server/game/game_cycle.h"
#include "server/game/guard/admin_password.h"
#include "server/game/guard/ban_commands.h"
#include "server/game/map_server.h"
#include "server/game/participant_events.h"
#include "server/game/votes.h"
#include "world/difficulty.h"

namespace {
constexpr std::size_t SayPrefixBytes = 4;  // "say "

bool SlotInRange(int slot) {
    return slot >= 0 && slot < SlotCount;
}
// The number in word i, or none when the command has no such word.
std::optional<int> NumberAt(const std::vector<std::string>& words, std::size_t i) {
    if (i >= words.size()) return std::nullopt;
    return TextToInt(words[i]);
}

// n counts from 1 on the command line; a missing n gives none.
std::optional<int> ZeroBased(const std::vector<std::string>& words) {
    auto n = NumberAt(words, 1);
    if (!n || *n == INT_MIN) return std::nullopt;
    return *n - 1;
}

void OperatorCommand(const std::vector<std::string>& words, const std::string& text) {
    const std::string& command = words[0];
    if (command == "kick") {
        auto slot = ZeroBased(words);
        if (slot && SlotInRange(*slot)) KickSlot(*slot);
    } else if (command == "reset" || command == "restart") {
        RestartGame();
    } else if (command == "diff" || command == "hard") {
        auto difficulty = ZeroBased(words);
        if (!difficulty || !IsDifficulty(*difficulty)) return;
        SetDifficulty(*difficulty);
        Config().difficulty = *difficulty;
        SaveConfig();
    } else if (command == "say") {
        if (text.size() > SayPrefixBytes) Announce(text.substr(SayPrefixBytes));
    } else if (command == "maxjoin") {
        auto limit = NumberAt(words, 1);
        if (!limit || *limit < 1 || *limit > SlotCount) return;
        SetMaxPlayers(*limit);
        Config().maxplayer = *limit;
        SaveConfig();
        Log("最大参加人数を変更 : " + std::to_string(*limit) + " 人");
    } else if (command == "reload") {
        EnsureConfig(true);
        Log("コンフィグをリロードした");
    } else if (command == "adminpass") {
        RunAdminPassCommand(text);
    } else if (RunBanCommand(words) || RunDetailsCommand(text)) {
        return;
    } else {
        Log("未定義のコマンド : " + text);
    }
}

void ParticipantCommand(const Participant& sender, const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "kick") {
        auto slot = ZeroBased(words);
        if (slot && SlotInRange(*slot)) OpenVote(sender, VoteKick, *slot);
    } else if (command == "reset" || command == "restart") {
        OpenVote(sender, VoteRestart, 0);
    } else if (command == "diff" || command == "hard") {
        auto difficulty = ZeroBased(words);
        if (difficulty && IsDifficulty(*difficulty)) OpenVote(sender, VoteDifficulty, *difficulty);
    }
}
}  // namespace

void RunCommand(Participant* sender, const std::string& text) {
    std::vector<std::string> words = Split(text, " ");
    if (sender)
        ParticipantCommand(*sender, words);
    else
        OperatorCommand(words, text);
}

void KickSlot(int slot) {
    Participant& kicked = Participants()[slot];
    BanAfterKick(kicked);
    KickParticipant(kicked);
    Log(std::to_string(slot + 1) + "P をキックした");
}

void RestartGame() {
    if (CurrentGameState() != StatePlaying) return;
    EndGame();
    Log("ゲームをリセットする");
}

void Announce(const std::string& text) {
    SendToAll(BuildServerSay(text));
    Log("! Server > " + text);
}
