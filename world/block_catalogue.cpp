/*
 * Holds the fixed properties of the blocks and copies them into a map's own table.
 * CMap::InitBlockTable passes its array here, and Dig then looks up kind, requiredLevel and
 * hardness by the id stored in a cell. A row's position is its id, so the rows must stay in the
 * order of BlockIds; a row out of place gives its properties to another block. Dig stores damage
 * up to hardness - 1 in a byte, so hardness must not exceed 256; the highest here is 250, which
 * stores at most 249.
 */
#include "world/block_catalogue.h"

#include "common/asset_names.h"
#include "common/text_mark.h"

namespace {

// The game's blocks, indexed by id; the names are shown in the player's language where drawn.
// Fields the table leaves out keep a fresh record's values.
const BlockDef kDefinedBlocks[DefinedBlockCount] = {
    // name, chip, digSound, kind, hardness, oreTier, color, requiredLevel, itemKind
    {TrMark("空気"), "", kSeMineStone, KindEmpty, 4, 0, PackRgb(0, 0, 0), 0, kItemNone},
    {TrMark("土"), kChipEarth, kSeMineDirt, KindSolid, 2, 0, PackRgb(144, 70, 21), 0, kItemNone},
    {TrMark("石"), kChipStone, kSeMineStone, KindSolid, 4, 0, PackRgb(79, 73, 117), 0, kItemNone},
    {TrMark("ボーキ"), kChipBauxite, kSeMineDirt, KindSolid, 2, 1, PackRgb(124, 9, 1), 0,
     kItemNone},
    {TrMark("ドウ"), kChipCopper, kSeMineStone, KindSolid, 4, 2, PackRgb(202, 132, 95), 0,
     kItemNone},
    {TrMark("ナマリ"), kChipLead, kSeMineStone, KindSolid, 7, 3, PackRgb(106, 127, 125), 1,
     kItemNone},
    {TrMark("テツ"), kChipIron, kSeMineStone, KindSolid, 12, 4, PackRgb(252, 196, 128), 2,
     kItemNone},
    {TrMark("シルバー"), kChipSilver, kSeMineStone, KindSolid, 18, 5, PackRgb(225, 225, 185), 2,
     kItemNone},
    {TrMark("ゴールド"), kChipGold, kSeMineStone, KindSolid, 25, 6, PackRgb(237, 237, 92), 3,
     kItemNone},
    {TrMark("岩盤"), kChipBedrock, kSeMineStone, KindSolid, 127, 0, PackRgb(20, 20, 20), 127,
     kItemNone},
    {TrMark("固い岩"), kChipHardRock, kSeMineStone, KindSolid, 15, 0, PackRgb(32, 53, 31), 3,
     kItemNone},
    {TrMark("深成岩"), kChipPlutonicRock, kSeMineStone, KindSolid, 40, 0, PackRgb(67, 61, 76), 5,
     kItemNone},
    {TrMark("黒曜石"), kChipObsidian, kSeMineStone, KindSolid, 180, 0, PackRgb(42, 13, 75), 9,
     kItemNone},
    {TrMark("大理石"), kChipMarble, kSeMineStone, KindSolid, 80, 0, PackRgb(87, 97, 117), 7,
     kItemNone},
    {TrMark("プラチナ"), kChipPlatinum, kSeMineStone, KindSolid, 35, 7, PackRgb(230, 230, 230), 3,
     kItemNone},
    {TrMark("コバルト"), kChipCobalt, kSeMineStone, KindSolid, 50, 8, PackRgb(87, 99, 255), 6,
     kItemNone},
    {TrMark("ミスリル"), kChipMithril, kSeMineStone, KindSolid, 80, 9, PackRgb(74, 255, 78), 6,
     kItemNone},
    {TrMark("チタン"), kChipTitanium, kSeMineStone, KindSolid, 120, 10, PackRgb(179, 93, 241), 7,
     kItemNone},
    {TrMark("オリハルコン"), kChipOrichalcum, kSeMineStone, KindSolid, 180, 11,
     PackRgb(113, 154, 125), 8, kItemNone},
    {TrMark("アダマンタイト"), kChipAdamantite, kSeMineStone, KindSolid, 250, 12,
     PackRgb(245, 96, 103), 11, kItemNone},
    {TrMark("溶岩"), kChipLava, kSeSplash, KindLava, 4, 0, PackRgb(255, 27, 8), 0, kItemNone},
    {TrMark("リバイブ"), kChipRevive, kSeMineGlass, KindSolid, 5, 0, PackRgb(0, 255, 0), 0,
     kItemRevive},
    {TrMark("火薬"), kChipGunpowder, kSeMineDirt, KindSolid, 10, 0, PackRgb(180, 180, 180), 0,
     kItemGunpowder},
    {TrMark("水"), kChipWater, kSeSplash, KindWater, 4, 0, PackRgb(0, 102, 225), 0, kItemNone},
    {TrMark("強酸"), kChipAcid, kSeSplash, KindAcid, 4, 0, PackRgb(32, 178, 64), 0, kItemNone},
    {TrMark("ダイヤモンド"), kChipDiamond, kSeMineGlass, KindSolid, 10, 0, PackRgb(108, 210, 250),
     0, kItemDiamond},
};

}  // namespace

// Taking the array by reference with its exact size makes the compiler refuse a smaller table.
// Each map receives its own copy, and a repeated call restores the same records. With these values
// Iron (hardness 12, level 2) breaks on the third hit of power 5, while a level 1 pick adds no
// damage.
void FillBlockTable(BlockDef (&blocks)[kBlockTableSize]) {
    // Diamond, id 25, is the last record copied; ids above it stay valid to look up because the
    // array covers every byte value.
    for (int id = 0; id < DefinedBlockCount; ++id) blocks[id] = kDefinedBlocks[id];
}
