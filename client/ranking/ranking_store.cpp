// Gathering the result of the run that just ended, for the ranking of its difficulty.
#include <algorithm>

#include "client/base/frame_state.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/ranking/ranking.h"
#include "client/world/map_draw.h"

void StoreRunResult() {
    RankRecord record;
    for (const CPlayer* player : players) {
        if (!player) continue;
        if (player->joined) ++record.players;
        record.pickaxe = std::max(record.pickaxe, player->pickLevel);
        record.armour = std::max(record.armour, player->armourLevel);
    }
    record.depth = map.reachedRow;
    record.frames = frameState.runFrames;
    RecordRun(map.difficulty, record);
}
