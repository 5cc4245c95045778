/*
 * Forwards gameplay sounds to the client's sound registry with their arguments unchanged.
 */
#include "game/player_sound.h"

#include "client/sound_registry.h"

void PlayAt(const char* name, double x, double y, double volume, double pitch, double pitchSpread) {
    PlaySoundAt(name, x, y, volume, pitch, pitchSpread);
}
