#pragma once
// A save folder with a best run for the ghost: a real run on Expert, recorded by the client
// headless, that digs down for a while and is then defeated by the depth's drain, so it is ranked
// and its replay kept.
#include <string>
#include <vector>

#include "tests/e2e/scene_harness.h"

namespace ghost_e2e {

// Keyboard set 0: J is Dig and Decide, D is Right, S is Down. Expert is two Rights from the
// difficulty screen's Normal; the player joins at 14 and digs down until 400.
inline const std::vector<std::string> kBestRun = {"5 tap J",      "8 tap D",       "10 tap D",
                                                  "14 tap J",     "20 key S down", "22 key J down",
                                                  "400 key J up", "400 key S up"};
// The drain defeats it by about frame 3380; the result and its replay are kept at once.
constexpr int kBestRunFrames = 3500;
constexpr const char* kBestRunRanking = "save/ranking_111_3.dat";
constexpr const char* kBestRunReplay = "save/replays/replay_3_1.tnxreplay";

// Records the best run in the client's save folder; false when it was not ranked.
inline bool RecordBestRun(scene_e2e::SceneClient& client) {
    if (client.Play(kBestRun, kBestRunFrames, {}, {"--draw-only-screenshots"}) != 0) return false;
    return !client_e2e::ReadText(client.Path(kBestRunRanking)).empty() &&
           std::filesystem::exists(client.Path(kBestRunReplay));
}

// The settings of an attempt: hint lines off (each attempt's pictures alike), the ghost as asked.
inline std::string AttemptSettings(bool ghost) {
    return std::string("hints=0\n") + (ghost ? "ghost=1\n" : "");
}

}  // namespace ghost_e2e
