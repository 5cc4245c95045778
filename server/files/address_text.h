#pragma once
#include <optional>
#include <string>

#include "kit/core/udp.h"
// IPv4 addresses as the log, the console and the ban file write them.

// "a.b.c.d"
std::string AddressText(IPDATA address);
// Four dotted decimals 0..255 and nothing else.
std::optional<IPDATA> ParseAddress(const std::string& text);
