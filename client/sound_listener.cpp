#include "client/sound_registry.h"
#include "world/map_draw.h"

// Placed effects are heard from the centre of what the screen shows.
void UpdateSoundEffects() {
    UpdateSoundEffectsAround(map.drawCameraX, map.drawCameraY);
}
