#pragma once
#include <string_view>
#include <vector>

#include "net/message_table.h"
#include "net/wire_bytes.h"
// One sample datagram of every message as each side lays it out, made by the builders: the
// golden-byte tests pin their bytes, and the fuzz tests and the fuzz seed corpus start from them.
// Only the tests and the fuzz tools use them.

struct MessageSample {
    const char* what;  // unique: the golden-byte tests find a sample by it
    Message message;
    Sender from;
    Datagram bytes;
};

const std::vector<MessageSample>& MessageSamples();
// The sample of that name, or an empty datagram.
Datagram SampleBytes(std::string_view what);
// What one side sends: its own samples, and for the server also what it forwards as received.
std::vector<Datagram> SamplesSentBy(Sender from);
