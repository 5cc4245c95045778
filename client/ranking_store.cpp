// Gathering the result of the run that just ended, for the ranking of its difficulty.
#include <algorithm>

#include "client/frame_state.h"
#include "client/ranking.h"
#include "game/player.h"
#include "game/player_table.h"
#include "world/map_draw.h"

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
