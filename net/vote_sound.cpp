// The vote's sounds, kept apart from the vote logic: the sound registry's header and the asset
// name list cannot be included together.
#include "client/sound_registry.h"
#include "net/vote.h"

void PlayVoteSound(const char* name) {
    PlaySound(name, 1.0, 1.0, 0);
}
