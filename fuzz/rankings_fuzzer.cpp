// The ranking file reader: any file is read without harm, and a table that was read saves and
// reads back the same records (nothing read is lost by the next save).
#include <cstdint>

#include "client/ranking/ranking.h"
#include "fuzz/file_input.h"
#include "fuzz/scratch_folder.h"
#include "kit/core/files.h"

namespace {
constexpr const char* kSaveFolder = "./save";

bool SameRecords(const RankTable& a, const RankTable& b) {
    if (a.records.size() != b.records.size()) return false;
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        const RankRecord& x = a.records[i];
        const RankRecord& y = b.records[i];
        if (x.players != y.players || x.depth != y.depth || x.pickaxe != y.pickaxe ||
            x.armour != y.armour || x.frames != y.frames)
            return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder("rankings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RankTable table;
    MakeFolder(kSaveFolder);
    WriteInputFile(RankFilePath(table, kSaveFolder), InputText(data, size));
    LoadRankTable(table, kSaveFolder);
    if (table.saveBlocked) return 0;
    SaveRankTable(table, kSaveFolder);
    RankTable again;
    LoadRankTable(again, kSaveFolder);
    FUZZ_CHECK(SameRecords(table, again));
    return 0;
}
