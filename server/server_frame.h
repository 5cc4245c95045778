#pragma once
#include <optional>
#include <string>
// One server frame: the life cycle, the operator's command, the network, the vote, the status
// broadcast and the time-outs, in this order.

void ServerFrame(const std::optional<std::string>& consoleLine);
