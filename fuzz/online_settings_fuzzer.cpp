// The online settings reader: any file is read without harm, the name always fits a message, and
// what the writer then writes reads back the same.
#include <cstdint>

#include "client/lobby/online_menu.h"
#include "client/lobby/online_settings.h"
#include "fuzz/file_input.h"
#include "fuzz/scratch_folder.h"
#include "net/messages.h"

namespace {
constexpr const char* kPath = "./save/online.ini";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder("online_settings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    onlineMenu = OnlineMenu{};
    LoadOnlineSettings(kPath);  // makes the folder
    WriteInputFile(kPath, InputText(data, size));
    LoadOnlineSettings(kPath);
    const std::string name = onlineMenu.nameText;
    const std::string address = onlineMenu.addressText;
    FUZZ_CHECK(NameFromWire(NameToWire(name)) == name);
    FUZZ_CHECK(SaveOnlineSettings(kPath));
    onlineMenu = OnlineMenu{};
    LoadOnlineSettings(kPath);
    FUZZ_CHECK(onlineMenu.nameText == name);
    return 0;
}
