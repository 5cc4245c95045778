/*
 * Packs a player's state and profile into datagrams and writes received ones into the player
 * table. The Apply functions share one path: parse, find the player of the slot, copy the fields.
 * They return false, with nothing changed, when parsing fails or ReceivingPlayer gives no player.
 * State and profile meet in maxHp, which ApplyPlayerProfile sets and ApplyPlayerState reads for
 * the death sound.
 */
#include "client/online/player_exchange.h"

#include <algorithm>

#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/players/player_table.h"
#include "client/players/tiers.h"
#include "client/sound/sound_registry.h"
#include "common/asset_names.h"
#include "net/messages.h"

namespace {

// The player a received message may change: a player of another slot than our own.
CPlayer* ReceivingPlayer(int slot) {
    CPlayer* player = PlayerAt(slot);
    if (player && player == playerOnline.localPlayer) return nullptr;
    return player;
}

int ClampTier(int tier) {
    // The result selects a row of the tier table, so a received number beyond its ends has to be
    // brought inside.
    return std::clamp(tier, 0, kTierCount - 1);
}

}  // namespace

Datagram BuildPlayerState(const CPlayer& player) {
    PlayerStateMsg state;
    state.slot = player.index;
    state.presence = player.joined ? kPresenceInPlay : kPresenceConnected;
    state.x128 = EncodePosition(player.x);
    state.y128 = EncodePosition(player.y);
    state.vx2048 = EncodeVelocity(player.vx);
    state.vy2048 = EncodeVelocity(player.vy);
    state.deepestRow = player.deepestRow;
    state.health16 = EncodeHealth(player.hp, player.dead != 0);
    state.frenzyFrames = player.frenzy;
    // Held to 0 to 255 for the message: 300 bombs are sent as 255.
    state.bombs = std::clamp(player.bombs, 0, 255);
    state.actions = player.HeldActionBits();
    state.facing = player.facing;
    return BuildPlayerState(state);
}

bool ApplyPlayerState(ByteSpan datagram) {
    const auto state = ParsePlayerState(datagram);
    if (!state) return false;
    CPlayer* player = ReceivingPlayer(state->slot);
    if (!player) return false;
    CPlayer& p = *player;
    p.remote = state->presence != kPresenceAbsent;
    // An absent player keeps the last position and health; only the two flags change.
    if (!p.remote) {
        p.joined = false;
        return true;
    }
    p.joined = state->presence >= kPresenceInPlay;
    p.x = DecodePosition(state->x128);
    p.y = DecodePosition(state->y128);
    p.vx = DecodeVelocity(state->vx2048);
    p.vy = DecodeVelocity(state->vy2048);
    p.deepestRow = state->deepestRow;
    p.hp = DecodeHealth(state->health16);
    p.frenzy = state->frenzyFrames;
    p.bombs = state->bombs;
    p.remoteInput = static_cast<std::uint8_t>(state->actions);
    // A facing outside the known range leaves the previous one.
    if (state->facing >= FacingRight && state->facing <= FacingDown) p.facing = state->facing;
    // A player who has just started or been revived cannot have been beaten yet.
    if (p.invulnerable > 0 && p.hp < 1) p.hp = 1;
    // Has to run before dead is updated below, since it detects the moment of dying. With maxHp
    // 100, health of -40 plays the sound, while -100 or lower does not.
    if (!p.dead && p.hp <= 0 && p.hp > -p.maxHp) {
        PlaySoundAt(kSePlayerDead, p.x, p.y, 1.0, 1.0, 0);
    }
    // dead follows health both ways, so a later state with health above zero brings the player
    // back and clears gibbed.
    p.dead = p.hp <= 0;
    if (!p.dead) p.gibbed = 0;
    if (p.hp > 0) p.ReportDepth(p.y);
    return true;
}

Datagram BuildPlayerProfile(const CPlayer& player) {
    PlayerProfileMsg profile;
    profile.slot = player.index;
    profile.pickTier = player.pickLevel;
    profile.armourTier = player.armourLevel;
    profile.pickExperience = player.pickExp;
    profile.armourExperience = player.armourExp;
    profile.nameGiven = true;
    profile.name = player.name;
    return BuildPlayerProfile(profile);
}

bool ApplyPlayerProfile(ByteSpan datagram) {
    const auto profile = ParsePlayerProfile(datagram);
    if (!profile) return false;
    CPlayer* player = ReceivingPlayer(profile->slot);
    if (!player) return false;
    player->pickLevel = ClampTier(profile->pickTier);
    player->armourLevel = ClampTier(profile->armourTier);
    player->pickExp = profile->pickExperience;
    player->armourExp = profile->armourExperience;
    if (profile->nameGiven) player->name = profile->name;
    // Neither value is taken from the message; both come from the armour tier just clamped and
    // must follow each change of it.
    player->maxHp = Tier(player->armourLevel).maxHp;
    player->defence = Tier(player->armourLevel).defence;
    return true;
}

// Takes only the name from a joined message, and counts it as applied even when no name was given.
bool ApplyName(ByteSpan datagram) {
    const auto joined = ParseJoined(datagram);
    if (!joined) return false;
    CPlayer* player = ReceivingPlayer(joined->slot);
    if (!player) return false;
    if (joined->nameGiven) player->name = joined->name;
    return true;
}
