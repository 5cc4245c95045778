#pragma once
#include "tools/asset_generator/sound/sequencer.h"
// The three looping pieces: the bright surface theme, the shallow caves, the deep.

Song ComposeSurfaceTheme();
Song ComposeShallowCaves();
Song ComposeDeep();
