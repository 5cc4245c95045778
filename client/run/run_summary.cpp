/*
 * Gathers the ended run's figures from the global state and replaces the previous summary, so it
 * must be taken before a reset.
 */
#include "client/run/run_summary.h"

#include <algorithm>

#include "client/base/frame_state.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/world/map_draw.h"

RunSummary lastRunSummary;

void TakeRunSummary(int end) {
    // Starts from the defaults, which also sets rankPlace back to kNotRanked.
    RunSummary summary;
    summary.end = end;
    summary.cause = frameState.defeatCause;
    summary.depthRow = map.reachedRow;
    summary.frames = frameState.runFrames;
    summary.online = frameState.onlineActive;
    // The tools as the ranking line counts them: the best of every player.
    for (const CPlayer* player : players) {
        if (!player) continue;
        // Ores add up while tools take the maximum: 30 and 12 ores give 42.
        summary.ores += player->oresBroken;
        summary.pickaxe = std::max(summary.pickaxe, player->pickLevel);
        summary.armour = std::max(summary.armour, player->armourLevel);
    }
    lastRunSummary = summary;
}
