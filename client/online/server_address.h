#pragma once
#include <string>

#include "kit/core/udp.h"
// A server address as the player types it ("host" or "host:port") and as the server list shows
// a server found on the network ("A.B.C.D:port").

struct ServerAddress {
    std::string host;
    int port = 0;  // the default port when the text names none
};
ServerAddress SplitServerAddress(const std::string& text);
// "localhost", or four dotted numbers whose first is not 0; anything else is a name to look up.
bool LiteralHost(const std::string& host, IPDATA* out);
std::string FoundServerAddress(IPDATA address, int port);
