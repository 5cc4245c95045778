#pragma once
#include <array>
#include <string>
// The material tiers shared by the pickaxe and the armour: the pickaxe reads power and timing
// from the row of its level, the armour defence, health and lamp; both climb by the next row's
// experience.

struct TierDef {
    std::string material;
    int expToReach = 1000000;
    int power = 100;
    double digInterval = 8;
    double swingTime = 10;
    int defence = 50;
    int maxHp = 99990;
    int light = 30;
};

constexpr int kTierCount = 20;
// Reaching a tier that needs this much is out of reach in a run: the HUD shows the tool as full.
constexpr int kUnreachableExp = 1000000;

extern const std::array<TierDef, kTierCount> tiers;

// The row of a level, clamped into the table (levels can arrive from the network).
const TierDef& Tier(int level);
