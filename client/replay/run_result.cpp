/*
 * Reduces the run held in the global map, player table and frame state to one result with a hash
 * of the map. It reads them as they stand, so it has to run before a reset replaces them.
 */
#include "client/replay/run_result.h"

#include <algorithm>

#include "client/base/frame_state.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/world/map_draw.h"

namespace {
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Continues the hash passed in, so successive calls act as one longer input. The multiplication
// wraps modulo 2^64, which is well defined for unsigned values.
void Mix(std::uint64_t& hash, const void* data, std::size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= kFnvPrime;
    }
}
}  // namespace

ReplayResult GatherRunResult(std::uint8_t end) {
    ReplayResult result;
    result.end = end;
    for (const CPlayer* player : players) {
        if (!player) continue;
        if (player->joined) ++result.players;
        // Best of all players in the table: levels 2 and 4 give 4.
        result.pickaxe = std::max(result.pickaxe, player->pickLevel);
        result.armour = std::max(result.armour, player->armourLevel);
    }
    result.depth = map.reachedRow;
    result.frames = frameState.runFrames;
    result.mapHash = MapHash();
    return result;
}

std::uint64_t MapHash() {
    std::uint64_t hash = kFnvOffset;
    // The order of these calls is part of the hash; changing it would no longer match hashes kept
    // in replays.
    Mix(hash, map.cells, sizeof map.cells);
    Mix(hash, map.damage, sizeof map.damage);
    Mix(hash, &map.nextBaseRow, sizeof map.nextBaseRow);
    Mix(hash, &map.nextFeatureRow, sizeof map.nextFeatureRow);
    return hash;
}
