// The key configuration reader: any file is read without harm, and what the writer then writes
// reads back to the same bindings.
#include <cstdint>

#include "client/input/input.h"
#include "client/input/key_config.h"
#include "fuzz/file_input.h"
#include "fuzz/scratch_folder.h"

namespace {
constexpr const char* kPath = "keyconf.ini";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder("key_config");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CreateInputDevices(0);
    WriteInputFile(kPath, InputText(data, size));
    ReadKeyConfig(kPath);
    const std::string written = KeyConfigText();
    CreateInputDevices(0);
    WriteInputFile(kPath, written);
    ReadKeyConfig(kPath);
    FUZZ_CHECK(KeyConfigText() == written);
    return 0;
}
