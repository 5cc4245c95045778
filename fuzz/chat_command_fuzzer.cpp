// The command language of the operator's console and the participants' chat commands. The first
// byte picks who speaks (the operator, or one of the joined participants); the rest is the text.
#include <cstdint>
#include <string>

#include "fuzz/server_in_process.h"
#include "server/game/commands.h"
#include "server/game/participants.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenFuzzServer("chat_command");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ResetFuzzServer();
    const int speaker = data[0] % (kJoinedSenders + 1);  // kJoinedSenders: the operator
    Participant* sender = speaker < kJoinedSenders ? &Participants()[speaker] : nullptr;
    RunCommand(sender, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    RunServerFrames(1);
    return 0;
}
