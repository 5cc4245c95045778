#pragma once
#include <cstdint>

#include "client/replay/replay_format.h"
// What a run reached, as its ranking line and its replay keep it.

// The joined players, the deepest row, the best pickaxe and armour and the run's frames now;
// end says how the run ended.
ReplayResult GatherRunResult(std::uint8_t end);
// FNV-1a over the map's cells, damage and generation rows: two runs that end with the same
// hash ended with the same map.
std::uint64_t MapHash();
