#include "client/players/tiers.h"

#include <algorithm>

namespace {

std::array<TierDef, kTierCount> BuildTiers() {
    std::array<TierDef, kTierCount> table{};  // rows 14..19 keep the default row
    const TierDef rows[] = {
        {"木", 0, 1, 15, 15, 0, 100, 5},
        {"アルミ", 9, 2, 13, 13, 3, 110, 6},
        {"ドウ", 30, 2, 12, 12, 7, 130, 7},
        {"ナマリ", 63, 3, 11, 11, 11, 150, 8},
        {"テツ", 108, 4, 10, 10, 16, 170, 9},
        {"シルバー", 192, 6, 9, 9, 22, 200, 10},
        {"ゴールド", 288, 10, 8, 8, 29, 230, 11},
        {"プラチナ", 420, 15, 7, 7, 37, 260, 12},
        {"コバルト", 600, 20, 6, 6, 46, 300, 14},
        {"ミスリル", 810, 30, 5, 5, 57, 340, 16},
        {"チタン", 1050, 45, 4, 4, 69, 390, 18},
        {"オリハル", 1386, 60, 3.5, 3.5, 83, 440, 20},
        {"アダマン", 1800, 100, 3, 3, 100, 500, 22},
        {"ドリピック", kUnreachableExp, 200, 2, 2, 120, 1000, 24},
    };
    std::copy(std::begin(rows), std::end(rows), table.begin());
    return table;
}

}  // namespace

const std::array<TierDef, kTierCount> tiers = BuildTiers();

const TierDef& Tier(int level) {
    return tiers[std::clamp(level, 0, kTierCount - 1)];
}
