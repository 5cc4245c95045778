/*
 * Turns two tables into the named sheets that PaintChipSheets returns. One table pairs a sheet
 * name with a paint function, the other pairs it with an OreLook for the shared PaintOre. Each row
 * yields one tile, which ChipSheetOf expands before it is stored, plain tiles first and ores after
 * them in table order.
 */
#include <functional>

#include "common/asset_names.h"
#include "tools/asset_generator/art.h"
#include "tools/asset_generator/paint/tile_painting.h"
#include "tools/asset_generator/tiles/ore_tiles.h"
#include "tools/asset_generator/tiles/rock_tiles.h"
#include "tools/asset_generator/tiles/special_tiles.h"

namespace {
// The ores in their catalogue colours.
struct OreEntry {
    const char* stem;
    OreLook look;
};
// Each row has its own seed, so two ores that shared a deposit shape would still be laid out
// differently. Changing a seed rearranges that ore's deposit.
const OreEntry kOres[] = {
    {kChipCopper, {Opaque(202, 132, 95), Deposit::Veins, 211}},
    {kChipLead, {Opaque(106, 127, 125), Deposit::Cubes, 223}},
    {kChipIron, {Opaque(252, 196, 128), Deposit::Nodules, 227}},
    {kChipSilver, {Opaque(225, 225, 185), Deposit::Wires, 229}},
    {kChipGold, {Opaque(237, 237, 92), Deposit::Nuggets, 233}},
    {kChipPlatinum, {Opaque(230, 230, 230), Deposit::Flakes, 239}},
    {kChipCobalt, {Opaque(87, 99, 255), Deposit::Prisms, 241}},
    {kChipMithril, {Opaque(74, 255, 78), Deposit::GlowVeins, 251}},
    {kChipTitanium, {Opaque(179, 93, 241), Deposit::Needles, 257}},
    {kChipOrichalcum, {Opaque(113, 154, 125), Deposit::Crystals, 263}},
    {kChipAdamantite, {Opaque(245, 96, 103), Deposit::Shards, 269}},
};

struct TileEntry {
    const char* stem;
    // Called once per run of PaintChipSheets; filling the table paints nothing.
    std::function<Image()> paint;
};
const TileEntry kTiles[] = {
    {kChipEarth, PaintEarth},         {kChipBauxite, PaintBauxite},
    {kChipStone, PaintStone},         {kChipPlutonicRock, PaintPlutonicRock},
    {kChipObsidian, PaintObsidian},   {kChipHardRock, PaintHardRock},
    {kChipMarble, PaintMarble},       {kChipBedrock, PaintBedrock},
    {kChipLava, PaintLava},           {kChipWater, PaintWater},
    {kChipAcid, PaintAcid},           {kChipRevive, PaintReviveItem},
    {kChipGunpowder, PaintGunpowder}, {kChipDiamond, PaintDiamond},
};
}  // namespace

std::vector<NamedImage> PaintChipSheets() {
    std::vector<NamedImage> sheets;
    for (const TileEntry& entry : kTiles)
        sheets.push_back({entry.stem, ChipSheetOf(entry.paint())});
    for (const OreEntry& entry : kOres)
        sheets.push_back({entry.stem, ChipSheetOf(PaintOre(entry.look))});
    return sheets;
}
