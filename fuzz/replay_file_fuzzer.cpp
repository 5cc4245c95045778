// The replay file reader: any bytes are read without harm, and a replay that was read writes and
// reads back the same (its input stream, header and result lose nothing).
#include <cstdint>

#include "client/replay/replay_format.h"
#include "fuzz/file_input.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Replay replay;
    std::string why;
    if (!DecodeReplay(InputText(data, size), &replay, &why)) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    Replay again;
    FUZZ_CHECK(DecodeReplay(EncodeReplay(replay), &again, &why));
    FUZZ_CHECK(again == replay);
    return 0;
}
