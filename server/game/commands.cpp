/*
 * Turns a typed line into an action. The operator's lines, from RunCommand without a sender or
 * from RunConsoleLine, are looked up by their first word in one table; the handlers act at once,
 * return whether they succeeded and leave their messages in the log. Participants' lines take a
 * separate branch that checks the argument and opens a vote. Slots and difficulties are typed from
 * 1 but used from 0, and ZeroBased makes that shift for both branches.
 */
#include "server/game/commands.h"

#include <climits>
#include <optional>
#include <vector>

#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "net/messages.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/details_commands.h"
#include "server/game/game_actions.h"
#include "server/game/game_cycle.h"
#include "server/game/guard/admin_password.h"
#include "server/game/guard/ban_commands.h"
#include "server/game/guard/bans.h"
#include "server/game/map_server.h"
#include "server/game/votes.h"
#include "world/difficulty.h"

namespace {
constexpr std::size_t kSayPrefixBytes = 4;  // "say "

// A console line split into words, with the line as typed.
struct CommandLine {
    // Both members refer to the caller's objects, which last only for the handler's call; a
    // handler that needs the text later must copy it.
    const std::vector<std::string>& words;
    const std::string& text;
};

bool SlotInRange(int slot) {
    return slot >= 0 && slot < kSlotCount;
}
// The number in word i, or none when the command has no such word.
std::optional<int> NumberAt(const std::vector<std::string>& words, std::size_t i) {
    if (i >= words.size()) return std::nullopt;
    return TextToInt(words[i]);
}

// n counts from 1 on the command line; a missing n gives none.
std::optional<int> ZeroBased(const std::vector<std::string>& words) {
    auto n = NumberAt(words, 1);
    // INT_MIN - 1 would overflow, which is undefined for int. Other values pass without a range
    // test: "kick 0" gives -1, which the caller has to refuse.
    if (!n || *n == INT_MIN) return std::nullopt;
    return *n - 1;
}

// Each handler is true when the command did what it was asked; a refusal logs its reason.
bool Kick(const CommandLine& line) {
    auto slot = ZeroBased(line.words);
    if (!slot || !SlotInRange(*slot)) {
        Log(Fill(Tr("使い方 : kick 番号 (1-%s)"), {std::to_string(kSlotCount)}));
        return false;
    }
    // Relies on the range test above, since the slot indexes the participants directly. The
    // message adds 1 again, so slot 2 is reported as 3P.
    if (!Participants()[*slot].Connected()) {
        Log(Fill(Tr("%sP には誰もいない"), {std::to_string(*slot + 1)}));
        return false;
    }
    KickSlot(*slot);
    return true;
}

// The difficulties as the commands number them: "1 Easy, 2 Normal, 3 Hard, 4 Expert".
std::string DifficultyChoices() {
    std::string choices;
    for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
        if (!choices.empty()) choices += ", ";
        choices += std::to_string(difficulty + 1) + " " + DifficultyName(difficulty);
    }
    return choices;
}

bool Restart(const CommandLine&) {
    if (RestartGameByOperator()) return true;
    Log(Tr("プレイ中のゲームがないのでリセットしなかった"));
    return false;
}

bool Difficulty(const CommandLine& line) {
    auto difficulty = ZeroBased(line.words);
    if (!difficulty || !IsDifficulty(*difficulty)) {
        Log(Fill(Tr("使い方 : diff N (%s)"), {DifficultyChoices()}));
        return false;
    }
    SetDifficulty(*difficulty);
    // "diff 3" stores 2, the entry listed as "3 Hard". A failed save makes the command return
    // false, but the new value stays in force in memory.
    Config().difficulty = *difficulty;
    return SaveConfig();
}

bool Say(const CommandLine& line) {
    // "say" alone has 3 bytes and "say " has 4, so both get the usage line. From "say hi" the cut
    // leaves "hi"; taking it from the typed text rather than the words keeps repeated spaces.
    if (line.text.size() <= kSayPrefixBytes) {
        Log(Tr("使い方 : say 文章"));
        return false;
    }
    Announce(line.text.substr(kSayPrefixBytes));
    return true;
}

bool MaxJoin(const CommandLine& line) {
    auto limit = NumberAt(line.words, 1);
    // A count of players, not an index, so it is not shifted: "maxjoin 8" stores 8.
    if (!limit || *limit < 1 || *limit > kSlotCount) {
        Log(Fill(Tr("使い方 : maxjoin 人数 (1-%s)"), {std::to_string(kSlotCount)}));
        return false;
    }
    SetMaxPlayers(*limit);
    Config().maxplayer = *limit;
    bool saved = SaveConfig();
    // Logged even when the save failed, because the limit already applies to the running server;
    // only the result tells the caller about the file.
    Log(Fill(Tr("最大参加人数を変更 : %s 人"), {std::to_string(*limit)}));
    return saved;
}

// The configuration and the ban file as the operator may have edited them.
bool Reload(const CommandLine&) {
    // Has to be a copy taken before EnsureConfig: a reference would show the reloaded hash, and
    // the old one could no longer be compared with it.
    const std::string hashBefore = Config().adminHash;
    EnsureConfig(true);
    ReloadBans();
    Log(Tr("コンフィグをリロードした"));
    EndOperatorRightsOnChange(hashBefore);
    return true;
}

bool AdminPass(const CommandLine& line) {
    // Gets the whole line instead of the words, so spaces in the argument are not lost to the
    // split.
    return RunAdminPassCommand(line.text);
}

bool Ban(const CommandLine& line) {
    return BanCommand(line.words);
}

bool Unban(const CommandLine& line) {
    return UnbanCommand(line.words);
}

bool Bans(const CommandLine&) {
    return ListBansCommand();
}

// The name and description the players' server lists show.
bool Details(const CommandLine& line) {
    // "name" and "description" share this handler. The full line is passed because its first word
    // tells RunDetailsCommand which of the two to set.
    return RunDetailsCommand(line.text);
}

bool Help(const CommandLine&) {
    for (const std::string& line : ConsoleCommandHelp()) Log(line);
    return true;
}

// One row per spelling: an alias is a further row with the same handler. The help text is only
// marked here and gets translated when the list is built, since the table is a compile-time
// constant.
struct ConsoleCommand {
    const char* name;
    const char* arguments;
    bool (*run)(const CommandLine& line);
    const char* help;
};

// The operator's console commands, as typed (and as "/op" runs them).
constexpr ConsoleCommand kConsoleCommands[] = {
    {"kick", "N", Kick, TrMark("N 番 (1-8) のプレイヤーをキックし、kickban 分間 BAN する")},
    {"reset", "", Restart, TrMark("プレイ中のゲームを終わらせ、新しいゲームを始める")},
    {"restart", "", Restart, TrMark("reset と同じ")},
    {"diff", "N", Difficulty, TrMark("難易度を N (%s) に変えて保存する")},
    {"hard", "N", Difficulty, TrMark("diff と同じ")},
    {"say", "TEXT", Say, TrMark("サーバーとして TEXT を全員に送る")},
    {"maxjoin", "N", MaxJoin, TrMark("参加人数の上限を N 人 (1-8) に変えて保存する")},
    {"reload", "", Reload, TrMark("コンフィグと BAN リストを読み直す")},
    {"adminpass", "[PASSWORD]", AdminPass,
     TrMark("リモート管理のパスワードを設定する (省略すると無効にする)")},
    {"ban", "N|A.B.C.D [MINUTES]", Ban,
     TrMark("番号のプレイヤーかアドレスを、分数だけ (省略すると無期限に) BAN する")},
    {"unban", "A.B.C.D", Unban, TrMark("アドレスの BAN を解除する")},
    {"bans", "", Bans, TrMark("BAN リストと残り時間を表示する")},
    {"name", "[TEXT]", Details, TrMark("サーバー一覧に出す名前を設定する (省略すると消す)")},
    {"description", "[TEXT]", Details, TrMark("サーバー一覧に出す説明を設定する (省略すると消す)")},
    {"help", "", Help, TrMark("コマンドの一覧を表示する")},
};

bool OperatorCommand(const std::vector<std::string>& words, const std::string& text) {
    for (const ConsoleCommand& command : kConsoleCommands) {
        // The name must match exactly, including case, and the first matching row decides the
        // result.
        if (words[0] == command.name) return command.run({words, text});
    }
    Log(Fill(Tr("未定義のコマンド : %s"), {text}));
    return false;
}

// A participant's kick, restart and difficulty commands open a vote instead.
void ParticipantCommand(const Participant& sender, const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "kick") {
        auto slot = ZeroBased(words);
        // A missing or out-of-range number is dropped without a reply, unlike diff below, which
        // answers with its usage. Words that match no branch are ignored as well.
        if (slot && SlotInRange(*slot)) OpenVote(sender, kVoteKick, *slot);
    } else if (command == "reset" || command == "restart") {
        // A restart has no target, so 0 merely fills the argument.
        OpenVote(sender, kVoteRestart, 0);
    } else if (command == "diff" || command == "hard") {
        auto difficulty = ZeroBased(words);
        if (difficulty && IsDifficulty(*difficulty))
            OpenVote(sender, kVoteDifficulty, *difficulty);
        else
            Tell(sender, Fill("使い方 : /diff N (%s)", {DifficultyChoices()}));
    }
}
}  // namespace

void RunCommand(Participant* sender, const std::string& text) {
    std::vector<std::string> words = Split(text, " ");
    // The sender alone picks the branch, so a participant's text never reaches the operator's
    // table from here.
    if (sender)
        ParticipantCommand(*sender, words);
    else
        OperatorCommand(words, text);
}

bool RunConsoleLine(const std::string& line) {
    return OperatorCommand(Split(line, " "), line);
}

std::vector<std::string> ConsoleCommandHelp() {
    std::vector<std::string> lines;
    for (const ConsoleCommand& command : kConsoleCommands) {
        std::string form = command.name;
        // Commands without arguments get no trailing space: "reset : ..." beside "kick N : ...".
        // Each help text then passes through the same Fill, so a %s in a new row would receive the
        // difficulty list too.
        if (command.arguments[0] != '\0') form += std::string(" ") + command.arguments;
        // The difficulty's line names the numbers it takes.
        lines.push_back(form + " : " + Fill(Tr(command.help), {DifficultyChoices()}));
    }
    return lines;
}
