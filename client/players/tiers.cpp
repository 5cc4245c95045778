/*
 * Builds the table of material tiers once at program start and hands out its rows by level.
 */
#include "client/players/tiers.h"

#include <algorithm>

#include "common/text_catalogue.h"

namespace {

std::array<TierDef, kTierCount> BuildTiers() {
    std::array<TierDef, kTierCount> table{};  // rows 14..19 keep the default row
    // The values follow the field order of TierDef, so a field added or moved there must be
    // matched in every row.
    const TierDef rows[] = {
        {TrMark("木"), 0, 1, 15, 15, 0, 100, 5},
        {TrMark("アルミ"), 9, 2, 13, 13, 3, 110, 6},
        {TrMark("ドウ"), 30, 2, 12, 12, 7, 130, 7},
        {TrMark("ナマリ"), 63, 3, 11, 11, 11, 150, 8},
        {TrMark("テツ"), 108, 4, 10, 10, 16, 170, 9},
        {TrMark("シルバー"), 192, 6, 9, 9, 22, 200, 10},
        {TrMark("ゴールド"), 288, 10, 8, 8, 29, 230, 11},
        {TrMark("プラチナ"), 420, 15, 7, 7, 37, 260, 12},
        {TrMark("コバルト"), 600, 20, 6, 6, 46, 300, 14},
        {TrMark("ミスリル"), 810, 30, 5, 5, 57, 340, 16},
        {TrMark("チタン"), 1050, 45, 4, 4, 69, 390, 18},
        {TrMark("オリハル"), 1386, 60, 3.5, 3.5, 83, 440, 20},
        {TrMark("アダマン"), 1800, 100, 3, 3, 100, 500, 22},
        {TrMark("ドリピック"), kUnreachableExp, 200, 2, 2, 120, 1000, 24},
    };
    // The copy does not check the size of the table: rows must never outnumber kTierCount.
    std::copy(std::begin(rows), std::end(rows), table.begin());
    return table;
}

}  // namespace

// Filled during static initialisation, so initialisers of globals in other source files cannot
// rely on it.
const std::array<TierDef, kTierCount> tiers = BuildTiers();

const TierDef& Tier(int level) {
    // Level -3 reads row 0 and level 25 reads row 19.
    return tiers[std::clamp(level, 0, kTierCount - 1)];
}
