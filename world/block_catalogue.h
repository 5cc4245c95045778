#pragma once
#include <cstdint>
#include <string>

#include "common/asset_names.h"

// One byte per map cell names its block; every id 0..255 can be looked up.
using BlockId = std::uint8_t;

constexpr int kBlockTableSize = 256;

// The blocks the world is made of. Ids 26..255 are never placed.
enum BlockIds : BlockId {
    Air = 0,
    Earth = 1,
    Stone = 2,
    Bauxite = 3,
    Copper = 4,
    Lead = 5,
    Iron = 6,
    Silver = 7,
    Gold = 8,
    Bedrock = 9,
    HardRock = 10,
    PlutonicRock = 11,
    Obsidian = 12,
    Marble = 13,
    Platinum = 14,
    Cobalt = 15,
    Mithril = 16,
    Titanium = 17,
    Orichalcum = 18,
    Adamantite = 19,
    Lava = 20,
    ReviveItem = 21,
    Gunpowder = 22,
    Water = 23,
    Acid = 24,
    Diamond = 25,
    DefinedBlockCount = 26,
};

// What a block is to collision, digging and hazards: kind > 0 is solid, kind <= 0 passable.
constexpr int KindSolid = 1;
constexpr int KindEmpty = 0;
constexpr int KindLava = -1;
constexpr int KindAcid = -2;
constexpr int KindWater = -3;

// What breaking a block hands to the player.
constexpr int kItemNone = 0;
constexpr int kItemRevive = 1;
constexpr int kItemGunpowder = 2;
constexpr int kItemDiamond = 3;

// An RGB triple packed as 0xRRGGBB; the drawing side turns it into the kit's colour.
constexpr std::uint32_t PackRgb(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r & 0xff) << 16) |
           (static_cast<std::uint32_t>(g & 0xff) << 8) | static_cast<std::uint32_t>(b & 0xff);
}
constexpr int RedOf(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 16) & 0xff);
}
constexpr int GreenOf(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 8) & 0xff);
}
constexpr int BlueOf(std::uint32_t rgb) {
    return static_cast<int>(rgb & 0xff);
}

// One catalogue record. A fresh record is an unnamed solid block of hardness 4 without a chip.
struct BlockDef {
    std::string name;  // display name in Japanese, the catalogue's key: shown through Tr()
    std::string chip;  // chip image stem; empty draws nothing
    SoundName digSound = kSeMineStone;  // the sound of a hit
    int kind = KindSolid;
    int hardness = 4;         // damage a cell must take to break
    int oreTier = 0;          // material tier granted on breaking; 0 = not an ore
    std::uint32_t color = 0;  // dust colour, packed RGB
    int requiredLevel = 0;    // pick level needed for a hit to count
    int itemKind = kItemNone;
};

// Overwrites records 0..25 of a catalogue with the game's blocks; the rest keep their contents.
void FillBlockTable(BlockDef (&blocks)[kBlockTableSize]);
