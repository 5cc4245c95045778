#include "world/block_catalogue.h"

#include "common/text_mark.h"

namespace {

// The game's blocks, indexed by id; the names are shown in the player's language where drawn.
// Fields the table leaves out keep a fresh record's values.
const BlockDef kDefinedBlocks[DefinedBlockCount] = {
    // name, chip, digSound, kind, hardness, oreTier, color, requiredLevel, itemKind
    {TrMark("空気"), "", "", KindEmpty, 4, 0, PackRgb(0, 0, 0), 0, kItemNone},
    {TrMark("土"), "dirt01", "mine_dirt01", KindSolid, 2, 0, PackRgb(144, 70, 21), 0, kItemNone},
    {TrMark("石"), "stone01", "mine_stone01", KindSolid, 4, 0, PackRgb(79, 73, 117), 0, kItemNone},
    {TrMark("ボーキ"), "dirt02", "mine_dirt01", KindSolid, 2, 1, PackRgb(124, 9, 1), 0, kItemNone},
    {TrMark("ドウ"), "ore01", "mine_stone01", KindSolid, 4, 2, PackRgb(202, 132, 95), 0, kItemNone},
    {TrMark("ナマリ"), "ore02", "mine_stone01", KindSolid, 7, 3, PackRgb(106, 127, 125), 1,
     kItemNone},
    {TrMark("テツ"), "ore03", "mine_stone01", KindSolid, 12, 4, PackRgb(252, 196, 128), 2,
     kItemNone},
    {TrMark("シルバー"), "ore04", "mine_stone01", KindSolid, 18, 5, PackRgb(225, 225, 185), 2,
     kItemNone},
    {TrMark("ゴールド"), "ore05", "mine_stone01", KindSolid, 25, 6, PackRgb(237, 237, 92), 3,
     kItemNone},
    {TrMark("岩盤"), "bedrock01", "mine_stone01", KindSolid, 127, 0, PackRgb(20, 20, 20), 127,
     kItemNone},
    {TrMark("固い岩"), "stone04", "mine_stone01", KindSolid, 15, 0, PackRgb(32, 53, 31), 3,
     kItemNone},
    {TrMark("深成岩"), "stone02", "mine_stone01", KindSolid, 40, 0, PackRgb(67, 61, 76), 5,
     kItemNone},
    {TrMark("黒曜石"), "stone03", "mine_stone01", KindSolid, 180, 0, PackRgb(42, 13, 75), 9,
     kItemNone},
    {TrMark("大理石"), "stone05", "mine_stone01", KindSolid, 80, 0, PackRgb(87, 97, 117), 7,
     kItemNone},
    {TrMark("プラチナ"), "ore06", "mine_stone01", KindSolid, 35, 7, PackRgb(230, 230, 230), 3,
     kItemNone},
    {TrMark("コバルト"), "ore07", "mine_stone01", KindSolid, 50, 8, PackRgb(87, 99, 255), 6,
     kItemNone},
    {TrMark("ミスリル"), "ore08", "mine_stone01", KindSolid, 80, 9, PackRgb(74, 255, 78), 6,
     kItemNone},
    {TrMark("チタン"), "ore09", "mine_stone01", KindSolid, 120, 10, PackRgb(179, 93, 241), 7,
     kItemNone},
    {TrMark("オリハルコン"), "ore10", "mine_stone01", KindSolid, 180, 11, PackRgb(113, 154, 125), 8,
     kItemNone},
    {TrMark("アダマンタイト"), "ore11", "mine_stone01", KindSolid, 250, 12, PackRgb(245, 96, 103),
     11, kItemNone},
    {TrMark("溶岩"), "lava01", "water01", KindLava, 4, 0, PackRgb(255, 27, 8), 0, kItemNone},
    {TrMark("リバイブ"), "item01", "mine_glass01", KindSolid, 5, 0, PackRgb(0, 255, 0), 0,
     kItemRevive},
    {TrMark("火薬"), "item02", "mine_dirt01", KindSolid, 10, 0, PackRgb(180, 180, 180), 0,
     kItemGunpowder},
    {TrMark("水"), "water01", "water01", KindWater, 4, 0, PackRgb(0, 102, 225), 0, kItemNone},
    {TrMark("強酸"), "water02", "water01", KindAcid, 4, 0, PackRgb(32, 178, 64), 0, kItemNone},
    {TrMark("ダイヤモンド"), "diamond01", "mine_glass01", KindSolid, 10, 0, PackRgb(108, 210, 250),
     0, kItemDiamond},
};

}  // namespace

void FillBlockTable(BlockDef (&blocks)[kBlockTableSize]) {
    for (int id = 0; id < DefinedBlockCount; ++id) blocks[id] = kDefinedBlocks[id];
}
