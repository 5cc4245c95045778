#pragma once
// The replay tests' shared steps: reading a recorded replay back and watching one in the viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/replay/replay_format.h"
#include "tests/e2e/client_harness.h"

namespace client_e2e {

inline Replay Decoded(const fs::path& file) {
    Replay replay;
    std::string why;
    EXPECT_TRUE(DecodeReplay(ReadText(file), &replay, &why)) << why;
    return replay;
}

// The viewer on a replay with the person's keys and more arguments; the map as it was at exit in
// NAME.map.
inline ClientRun Watch(const ClientFolder& folder, const fs::path& replay, const std::string& name,
                       const std::vector<std::string>& keys, int frames,
                       std::vector<std::string> more = {}) {
    folder.WriteScript(name + ".txt", keys);
    std::vector<std::string> arguments = {"--headless",
                                          "--virtual-clock",
                                          "--replay",
                                          replay.string(),
                                          "--script",
                                          name + ".txt",
                                          "--frames",
                                          std::to_string(frames),
                                          "--map-dump",
                                          name + ".map",
                                          "--draw-only-screenshots"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return folder.Run(arguments);
}

}  // namespace client_e2e
