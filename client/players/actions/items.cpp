/*
 * Applies a picked-up item to the player who took it, with a sound at that player's position.
 * Gunpowder and diamonds change this player alone and add a pop-up, while a revive item acts on
 * the whole player table through ReviveAll. An unknown kind does nothing.
 */
#include "client/base/resources.h"
#include "client/players/actions/popup.h"
#include "client/players/player.h"
#include "client/sound/sound_registry.h"
#include "client/world/dup_anim.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "common/asset_names.h"
#include "world/block_catalogue.h"
#include "world/difficulty.h"

namespace {

constexpr double kItemVolume = 1.2;
constexpr double kDiamondAnimScale = 0.5;

}  // namespace

void CPlayer::TakeItem(int kind, double atX, double atY) {
    switch (kind) {
        case kItemRevive:
            ReviveAll(atX, atY);
            PlaySoundAt(kSeRevive, x, y, kItemVolume, 1.0, 0);
            break;
        case kItemGunpowder:
            ++bombs;
            // The value counts this pick-up, not the bombs held: a second one soon after merges
            // into the first pop-up, which then reads 2.
            AddEffect(new CPopDamage(1, this, PopupBomb));
            PlaySoundAt(kSeGetBomb, x, y, kItemVolume, 1.0, 0);
            break;
        case kItemDiamond: {
            // A new diamond restarts the frenzy rather than adding to it.
            frenzy = frenzyMax = ValuesForDifficulty(map.difficulty).frenzyFrames;
            AddEffect(new CPopDamage(1, this, PopupDiamond));
            auto* sparkle = new CDupAnim(this, GuiImage(kAnimDiamond.image), kAnimDiamond.columns,
                                         kAnimDiamond.rows, kAnimDiamond.frameTicks);
            sparkle->scale = kDiamondAnimScale;
            AddEffect(sparkle);
            PlaySoundAt(kSeGetDiamond, x, y, kItemVolume, 1.0, 0);
            break;
        }
        default:
            break;
    }
}
