#include "world/block_catalogue.h"

namespace {

// The game's blocks, indexed by id. Fields the table leaves out keep a fresh record's values.
const BlockDef kDefinedBlocks[DefinedBlockCount] = {
    // name, chip, digSound, kind, hardness, oreTier, color, requiredLevel, itemKind
    {"空気", "", "", KindEmpty, 4, 0, PackRgb(0, 0, 0), 0, ItemNone},
    {"土", "dirt01", "mine_dirt01", KindSolid, 2, 0, PackRgb(144, 70, 21), 0, ItemNone},
    {"石", "stone01", "mine_stone01", KindSolid, 4, 0, PackRgb(79, 73, 117), 0, ItemNone},
    {"ボーキ", "dirt02", "mine_dirt01", KindSolid, 2, 1, PackRgb(124, 9, 1), 0, ItemNone},
    {"ドウ", "ore01", "mine_stone01", KindSolid, 4, 2, PackRgb(202, 132, 95), 0, ItemNone},
    {"ナマリ", "ore02", "mine_stone01", KindSolid, 7, 3, PackRgb(106, 127, 125), 1, ItemNone},
    {"テツ", "ore03", "mine_stone01", KindSolid, 12, 4, PackRgb(252, 196, 128), 2, ItemNone},
    {"シルバー", "ore04", "mine_stone01", KindSolid, 18, 5, PackRgb(225, 225, 185), 2, ItemNone},
    {"ゴールド", "ore05", "mine_stone01", KindSolid, 25, 6, PackRgb(237, 237, 92), 3, ItemNone},
    {"岩盤", "bedrock01", "mine_stone01", KindSolid, 127, 0, PackRgb(20, 20, 20), 127, ItemNone},
    {"固い岩", "stone04", "mine_stone01", KindSolid, 15, 0, PackRgb(32, 53, 31), 3, ItemNone},
    {"深成岩", "stone02", "mine_stone01", KindSolid, 40, 0, PackRgb(67, 61, 76), 5, ItemNone},
    {"黒曜石", "stone03", "mine_stone01", KindSolid, 180, 0, PackRgb(42, 13, 75), 9, ItemNone},
    {"大理石", "stone05", "mine_stone01", KindSolid, 80, 0, PackRgb(87, 97, 117), 7, ItemNone},
    {"プラチナ", "ore06", "mine_stone01", KindSolid, 35, 7, PackRgb(230, 230, 230), 3, ItemNone},
    {"コバルト", "ore07", "mine_stone01", KindSolid, 50, 8, PackRgb(87, 99, 255), 6, ItemNone},
    {"ミスリル", "ore08", "mine_stone01", KindSolid, 80, 9, PackRgb(74, 255, 78), 6, ItemNone},
    {"チタン", "ore09", "mine_stone01", KindSolid, 120, 10, PackRgb(179, 93, 241), 7, ItemNone},
    {"オリハルコン", "ore10", "mine_stone01", KindSolid, 180, 11, PackRgb(113, 154, 125), 8,
     ItemNone},
    {"アダマンタイト", "ore11", "mine_stone01", KindSolid, 250, 12, PackRgb(245, 96, 103), 11,
     ItemNone},
    {"溶岩", "lava01", "water01", KindLava, 4, 0, PackRgb(255, 27, 8), 0, ItemNone},
    {"リバイブ", "item01", "mine_glass01", KindSolid, 5, 0, PackRgb(0, 255, 0), 0, ItemRevive},
    {"火薬", "item02", "mine_dirt01", KindSolid, 10, 0, PackRgb(180, 180, 180), 0, ItemGunpowder},
    {"水", "water01", "water01", KindWater, 4, 0, PackRgb(0, 102, 225), 0, ItemNone},
    {"強酸", "water02", "water01", KindAcid, 4, 0, PackRgb(32, 178, 64), 0, ItemNone},
    {"ダイヤモンド", "diamond01", "mine_glass01", KindSolid, 10, 0, PackRgb(108, 210, 250), 0,
     ItemDiamond},
};

}  // namespace

void FillBlockTable(BlockDef (&blocks)[BlockTableSize]) {
    for (int id = 0; id < DefinedBlockCount; ++id) blocks[id] = kDefinedBlocks[id];
}
