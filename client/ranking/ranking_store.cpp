// Gathering the result of the run that just ended, for the ranking of its difficulty.
#include "client/ranking/ranking.h"
#include "client/replay/run_result.h"
#include "client/world/map_draw.h"

void StoreRunResult() {
    const ReplayResult result = GatherRunResult(ReplayEndLeft);
    RankRecord record;
    record.players = result.players;
    record.depth = result.depth;
    record.pickaxe = result.pickaxe;
    record.armour = result.armour;
    record.frames = result.frames;
    RecordRun(map.difficulty, record);
}
