#include "client/world/sound_listener.h"

#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"

// Placed effects are heard from the centre of what the screen shows.
void UpdateSoundEffects() {
    UpdateSoundEffectsAround(map.drawCameraX, map.drawCameraY);
}
