// The server configuration reader: any file is read without harm, the join limit that follows
// is always 1..8, and what the writer then writes reads back the same.
#include <cstdint>

#include "fuzz/file_input.h"
#include "fuzz/scratch_folder.h"
#include "kit/core/files.h"
#include "net/protocol.h"
#include "server/files/server_config.h"

namespace {
constexpr const char* kSaveFolder = "./save";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder("server_config");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first load of a fresh start, from the file the input is.
    DiscardConfig();
    MakeFolder(kSaveFolder);
    WriteInputFile(ServerConfig{}.path, InputText(data, size));
    EnsureConfig(false);
    FUZZ_CHECK(MaxPlayers() >= 1 && MaxPlayers() <= kSlotCount);
    ServerConfig again;
    ApplyConfigText(ConfigText(Config()), again);
    FUZZ_CHECK(again.port == Config().port);
    FUZZ_CHECK(again.difficulty == Config().difficulty);
    FUZZ_CHECK(again.maxplayer == Config().maxplayer);
    return 0;
}
