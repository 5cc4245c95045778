// Runs recorded by the real client headless from scripts, then simulated again by
// --verify-replay: seeds, difficulties, one to four players, joins by Dig and by Enter, a pause,
// bombs and digging; and what --verify-replay says of files that are not what they claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ranking/ranked_replays.h"
#include "client/replay/replay_format.h"
#include "tests/e2e/client_harness.h"
#include "tests/e2e/replay_harness.h"

namespace {

namespace fs = std::filesystem;
using client_e2e::ClientFolder;
using client_e2e::ClientRun;
using client_e2e::Decoded;
using client_e2e::Watch;

constexpr int kRunsPerProcess = 5;
constexpr int kRunFrames = 315;
// Pads: the directions on the hat (hundredths of a degree), the rest on the default buttons.
constexpr int kHatOf[] = {0, 18000, 27000, 9000};
constexpr int kPadButtons[] = {0, 0, 0, 0, 6, 7, 4, 12};
constexpr int kKeySetActions[2][8] = {{17, 31, 30, 32, 57, 36, 37, 16},
                                      {200, 208, 203, 205, 211, 209, 201, 207}};
enum { Up, Down, Left, Right, Jump, Dig, Bomb, Pause };

// Script lines for the device of a slot: with pads, slots 0 and 1 are pads 0 and 1 and slots 2
// and 3 the two key sets; without, slots 0 and 1 are the key sets.
struct Devices {
    bool pads;
    std::string Line(int frame, int slot, int action, bool down) const {
        std::string at = std::to_string(frame) + " ";
        const char* state = down ? " down" : " up";
        if (pads && slot < 2 && action <= Right) {
            return at + "hat " + std::to_string(slot) + " " +
                   std::to_string(down ? kHatOf[action] : -1);
        }
        if (pads && slot < 2) {
            return at + "pad " + std::to_string(slot) + " " + std::to_string(kPadButtons[action]) +
                   state;
        }
        const int set = pads ? slot - 2 : slot;
        return at + "key " + std::to_string(kKeySetActions[set][action]) + state;
    }
    void Hold(std::vector<std::string>* script, int slot, int action, int from, int to) const {
        script->push_back(Line(from, slot, action, true));
        script->push_back(Line(to, slot, action, false));
    }
};

// One run from the title: the difficulty moved, players joined (the first by Enter or Dig, the
// others later), digging, walking, jumping, a bomb, perhaps a pause, then Escape held until the
// game leaves to the title.
void AddRun(std::vector<std::string>* script, const Devices& devices, int start, int players,
            int difficultyMoves, bool enterJoins, bool pauses) {
    auto at = [&](int offset) { return std::to_string(start + offset); };
    script->push_back(at(0) + " tap ENTER");
    for (int i = 0; i < std::abs(difficultyMoves); ++i) {
        script->push_back(at(4 + 2 * i) + (difficultyMoves > 0 ? " tap D" : " tap A"));
    }
    const int firstSlot = devices.pads ? 2 : 0;  // the first keyboard, which Enter joins
    if (enterJoins) {
        script->push_back(at(12) + " tap ENTER");
    } else {
        devices.Hold(script, firstSlot, Dig, start + 12, start + 13);
    }
    for (int p = 0; p < players; ++p) {
        const int slot = (firstSlot + p) % 4;
        const int joined = p == 0 ? 12 : 25 + 15 * p;
        if (p > 0) devices.Hold(script, slot, Dig, start + joined, start + joined + 1);
        devices.Hold(script, slot, Down, start + joined + 5, start + 120);
        devices.Hold(script, slot, Dig, start + joined + 8, start + 118);
        devices.Hold(script, slot, p % 2 ? Left : Right, start + 120, start + 150 + 3 * p);
        devices.Hold(script, slot, Jump, start + 126 + p, start + 140);
        devices.Hold(script, slot, Dig, start + 150, start + 200);
    }
    devices.Hold(script, firstSlot, Bomb, start + 100, start + 101);
    if (pauses) {
        devices.Hold(script, firstSlot, Pause, start + 90, start + 91);
        devices.Hold(script, firstSlot, Pause, start + 130, start + 131);
    }
    script->push_back(at(210) + " key ESC down");
    script->push_back(at(305) + " key ESC up");
}

std::vector<fs::path> ReplayFiles(const ClientFolder& folder) {
    std::vector<fs::path> files;
    const fs::path replays = folder.Path("save/replays");
    if (!fs::is_directory(replays)) return files;
    for (const auto& entry : fs::directory_iterator(replays)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A client run from one of the test's scripts; drawing can be left out.
ClientRun Record(ClientFolder& folder, unsigned seed, bool pads, int runs, bool draw) {
    const Devices devices{pads};
    std::vector<std::string> script;
    for (int r = 0; r < runs; ++r) {
        const int players = pads ? 1 + (seed + r) % 4 : 1 + (seed + r) % 2;
        const int moves = static_cast<int>((seed + 2 * r) % 5) - 2;
        AddRun(&script, devices, 10 + r * kRunFrames, players, moves, (seed + r) % 3 == 0,
               r % 2 == 1);
    }
    folder.WriteScript("script.txt", script);
    std::vector<std::string> arguments = {
        "--headless", "--virtual-clock", "--seed",   std::to_string(seed),
        "--script",   "script.txt",      "--frames", std::to_string(20 + runs * kRunFrames)};
    if (!draw) arguments.push_back("--draw-only-screenshots");
    return folder.Run(arguments);
}

ClientRun Verify(const ClientFolder& folder, const std::vector<fs::path>& files) {
    std::vector<std::string> arguments;
    for (const fs::path& file : files) {
        arguments.push_back("--verify-replay");
        arguments.push_back(file.string());
    }
    return folder.Run(arguments);
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Twenty runs in four programs (seeds, pads or not), each kept as a replay; one more program
// simulates all twenty and finds every result again.
TEST(ReplayRunTest, TwentyRecordedRunsAreProved) {
    ClientFolder verifier;
    std::vector<fs::path> all;
    std::vector<std::unique_ptr<ClientFolder>> folders;
    const struct {
        unsigned seed;
        bool pads;
    } programs[] = {{11, false}, {22, false}, {33, true}, {44, true}};
    std::vector<int> playerCounts(5, 0), difficulties(4, 0);
    for (const auto& program : programs) {
        folders.push_back(std::make_unique<ClientFolder>());
        const ClientRun run =
            Record(*folders.back(), program.seed, program.pads, kRunsPerProcess, false);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<fs::path> files = ReplayFiles(*folders.back());
        ASSERT_EQ(files.size(), static_cast<std::size_t>(kRunsPerProcess)) << program.seed;
        for (const fs::path& file : files) {
            const Replay replay = Decoded(file);
            EXPECT_EQ(replay.result.end, ReplayEndLeft);
            ++playerCounts[std::clamp(replay.result.players, 0, 4)];
            ++difficulties[replay.difficulty];
            all.push_back(file);
        }
    }
    for (int players = 1; players <= 4; ++players) EXPECT_GT(playerCounts[players], 0) << players;
    EXPECT_GE(std::count_if(difficulties.begin(), difficulties.end(), [](int n) { return n > 0; }),
              3);
    const ClientRun verified = Verify(verifier, all);
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
    EXPECT_EQ(Count(verified.out, "the replay is proved"), 20) << verified.out;
}

// Drawing every frame or none records the same runs, byte for byte.
TEST(ReplayRunTest, DrawingNeverChangesTheRun) {
    ClientFolder drawn, undrawn;
    ASSERT_EQ(Record(drawn, 33, true, 2, true).status, 0);
    ASSERT_EQ(Record(undrawn, 33, true, 2, false).status, 0);
    const std::vector<fs::path> a = ReplayFiles(drawn), b = ReplayFiles(undrawn);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(client_e2e::ReadText(a[i]), client_e2e::ReadText(b[i])) << i;
    }
}

// A result the rules do not reach, the same from an older version, and files that are no
// replays: each with its exit status and a message that says so.
TEST(ReplayRunTest, WrongAndDamagedReplaysAreRefused) {
    ClientFolder folder;
    ASSERT_EQ(Record(folder, 7, false, 1, false).status, 0);
    const std::vector<fs::path> files = ReplayFiles(folder);
    ASSERT_EQ(files.size(), 1u);
    const std::string bytes = client_e2e::ReadText(files[0]);
    Replay wrong = Decoded(files[0]);
    wrong.result.depth += 1;
    folder.WriteFile("wrong.tnxreplay", EncodeReplay(wrong));
    Replay older = wrong;
    older.version = "0.9.0.0";
    folder.WriteFile("older.tnxreplay", EncodeReplay(older));
    folder.WriteFile("cut.tnxreplay", bytes.substr(0, bytes.size() / 2));
    folder.WriteFile("text.tnxreplay", "not a replay at all\n");
    const struct {
        const char* file;
        int status;
        const char* says;
    } cases[] = {
        {"wrong.tnxreplay", 1, "does not reach the recorded result"},
        {"older.tnxreplay", 1, "recorded by Tarnox 0.9.0.0, whose rules Tarnox "},
        {"cut.tnxreplay", 2, "checksum"},
        {"text.tnxreplay", 2, "not a replay"},
        {"missing.tnxreplay", 2, "no such file"},
    };
    // One program per exit status; each file's line names it.
    for (int status : {1, 2}) {
        std::vector<fs::path> paths;
        for (const auto& c : cases) {
            if (c.status == status) paths.push_back(folder.Path(c.file));
        }
        const ClientRun run = Verify(folder, paths);
        EXPECT_EQ(run.status, status) << run.out << run.err;
        for (const auto& c : cases) {
            if (c.status != status) continue;
            const std::string said = run.out + run.err;
            const std::string line = folder.Path(c.file).string() + ": ";
            const std::size_t at = said.find(line);
            ASSERT_NE(at, std::string::npos) << said;
            EXPECT_NE(said.substr(at, said.find('\n', at) - at).find(c.says), std::string::npos)
                << c.file << ": " << said;
        }
    }
}

}  // namespace

namespace {

// Watched at 8x to its end, or reached by seeking forward, back to the start, to the middle, back
// ten seconds and forward again, a replay ends with the same map; Escape ends the viewer opened
// from the command line; a file that is no replay is refused.
TEST(ReplayRunTest, TheViewerPlaysSeeksAndEnds) {
    ClientFolder folder;
    ASSERT_EQ(Record(folder, 7, false, 1, false).status, 0);
    const std::vector<fs::path> files = ReplayFiles(folder);
    ASSERT_EQ(files.size(), 1u);

    const ClientRun fast =
        Watch(folder, files[0], "fast", {"2 tap UP", "4 tap UP", "6 tap UP"}, 120, {"--stats"});
    ASSERT_EQ(fast.status, 0) << fast.err;
    const ClientRun seeking = Watch(
        folder, files[0], "seeking",
        {"2 tap 9", "4 tap RIGHT", "6 tap 0", "8 tap 5", "10 tap LEFT", "12 tap 9", "14 tap RIGHT"},
        30, {"--stats"});
    ASSERT_EQ(seeking.status, 0) << seeking.err;
    const std::string ended = client_e2e::ReadText(folder.Path("fast.map"));
    EXPECT_FALSE(ended.empty());
    EXPECT_EQ(client_e2e::ReadText(folder.Path("seeking.map")), ended);

    const ClientRun escaped = Watch(folder, files[0], "escaped", {"20 tap ESC"}, 500, {"--stats"});
    EXPECT_EQ(escaped.status, 0) << escaped.err;
    EXPECT_NE(escaped.out.find("stats frames=20 "), std::string::npos) << escaped.out;

    folder.WriteFile("bad.tnxreplay", "TNXREPLY and nothing else");
    const ClientRun bad = Watch(folder, folder.Path("bad.tnxreplay"), "bad", {}, 10, {"--stats"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("not a replay this program can read"), std::string::npos) << bad.err;
}

// The loudest sample the headless mix reached while the viewer ran the script, or -1.
int WatchedPeak(const ClientFolder& folder, const fs::path& replay, const std::string& name,
                const std::vector<std::string>& keys, int frames) {
    folder.WriteScript(name + ".txt", keys);
    const ClientRun run = folder.Run({"--headless", "--virtual-clock", "--replay", replay.string(),
                                      "--script", name + ".txt", "--frames", std::to_string(frames),
                                      "--sound-peak", "--draw-only-screenshots"});
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    const std::size_t at = run.out.find("sound_peak=");
    return at == std::string::npos ? -1 : std::atoi(run.out.c_str() + at + 11);
}

// Paused at once, the viewer makes no sound; seeking from there (keys, a click on the bar) to
// the end and back through the run's digging and bombs keeps it silent (the skipped frames'
// sounds all at once would reach full scale); frames watched keep their sound, at 8x too.
TEST(ReplayRunTest, SeeksAreSilentAndWatchingIsNot) {
    ClientFolder folder;
    ASSERT_EQ(Record(folder, 7, false, 1, false).status, 0);
    const std::vector<fs::path> files = ReplayFiles(folder);
    ASSERT_EQ(files.size(), 1u);
    const int paused = WatchedPeak(folder, files[0], "paused", {"1 tap SPACE"}, 40);
    const int seeking = WatchedPeak(
        folder, files[0], "seeking",
        {"1 tap SPACE", "3 tap END", "6 tap HOME", "9 tap 8", "12 click 700 538", "15 tap LEFT"},
        40);
    const int fast =
        WatchedPeak(folder, files[0], "fast", {"2 tap UP", "4 tap UP", "6 tap UP"}, 40);
    EXPECT_EQ(seeking, paused) << "a seek was heard";
    EXPECT_GT(fast, paused + 1000) << "watching at 8x was not heard";
}

}  // namespace

namespace {

// A run that ends in defeat (an expert run left standing at the surface until the drain defeats
// it) is kept with its ranking line's own fields, and is proved.
TEST(ReplayRunTest, ADefeatIsKeptWithItsRankingLineAndProved) {
    ClientFolder folder;
    folder.WriteScript("script.txt", {"5 tap J", "8 tap D", "10 tap D", "14 tap J"});
    const ClientRun run = folder.Run({"--headless", "--virtual-clock", "--seed", "1", "--script",
                                      "script.txt", "--frames", "3300", "--draw-only-screenshots"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<fs::path> files = ReplayFiles(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "replay_3_1.tnxreplay");
    const Replay replay = Decoded(files[0]);
    EXPECT_EQ(replay.result.end, ReplayEndDefeat);
    EXPECT_EQ(replay.startDifficulty, 1);
    EXPECT_EQ(replay.difficulty, 3);
    const std::string ranking = client_e2e::ReadText(folder.Path("save/ranking_111_3.dat"));
    const RankRecord line = ParseRankLine(ranking.substr(0, ranking.find('\n')));
    EXPECT_EQ(ReplayOfRankLine(3, line, folder.Path("save").string()), files[0].string());

    const ClientRun verified = Verify(folder, files);
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;

    // The run was hurt by the depth, which the player was told once. Watched to its end at 8x
    // and proved again by a player who was never told, it tells nobody and writes no settings.
    const fs::path settings = folder.Path("save/settings.ini");
    std::string untold = client_e2e::ReadText(settings);
    const std::size_t shown = untold.find("hints_shown=");
    ASSERT_NE(shown, std::string::npos) << untold;
    untold.replace(shown, untold.find('\n', shown) - shown, "hints_shown=0");
    client_e2e::WriteText(settings, untold);
    folder.WriteScript("watch.txt", {"2 tap UP", "4 tap UP", "6 tap UP"});
    const ClientRun watched =
        folder.Run({"--headless", "--virtual-clock", "--replay", files[0].string(), "--script",
                    "watch.txt", "--frames", "450", "--draw-only-screenshots"});
    EXPECT_EQ(watched.status, 0) << watched.err;
    EXPECT_EQ(Verify(folder, files).status, 0);
    EXPECT_EQ(client_e2e::ReadText(settings), untold);
}

}  // namespace
