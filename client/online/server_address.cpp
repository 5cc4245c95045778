/*
 * Splits typed text into host and port, recognises hosts that need no lookup and formats found
 * addresses, so that Connect starts a name lookup only when LiteralHost returns false.
 */
#include "client/online/server_address.h"

#include <vector>

#include "common/text_utils.h"
#include "net/protocol.h"

namespace {

unsigned char LowByte(const std::string& number) {
    return static_cast<unsigned char>(TextToInt(number) & 0xff);
}
}  // namespace

ServerAddress SplitServerAddress(const std::string& text) {
    std::vector<std::string> parts = Split(text, ":");
    // "host:7000" gives port 7000 and a bare "host" gives DefaultPort; parts after a second colon
    // are ignored.
    return {parts[0], parts.size() >= 2 ? TextToInt(parts[1]) : DefaultPort};
}

// Writes *out only when it returns true.
bool LiteralHost(const std::string& host, IPDATA* out) {
    if (host == "localhost") {
        *out = kLoopback;
        return true;
    }
    std::vector<std::string> numbers = Split(host, ".");
    if (numbers.size() == 4 && TextToInt(numbers[0]) != 0) {
        *out = IPDATA{LowByte(numbers[0]), LowByte(numbers[1]), LowByte(numbers[2]),
                      LowByte(numbers[3])};
        return true;
    }
    return false;
}

std::string FoundServerAddress(IPDATA address, int port) {
    return std::to_string(address.d1) + "." + std::to_string(address.d2) + "." +
           std::to_string(address.d3) + "." + std::to_string(address.d4) + ":" +
           std::to_string(port);
}
