// The server's datagram dispatch under a stream of datagrams from four joined senders and four
// strangers, with frames run between them.
#include <cstdint>

#include "fuzz/datagram_stream.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/server_in_process.h"
#include "net/protocol.h"
#include "server/game/participants.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenFuzzServer("server_dispatch");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetFuzzServer();
    DatagramStream stream(ByteSpan(data, size));
    while (auto next = stream.Next()) {
        RunServerFrames(next->framesBefore);
        DispatchFrom(next->sender, next->bytes);
    }
    RunServerFrames(1);
    int active = 0;
    for (const Participant& p : Participants()) {
        FUZZ_CHECK(p.slot >= 0 && p.slot < kSlotCount);
        active += p.Active();
    }
    FUZZ_CHECK(active == ActiveCount());
    return 0;
}
