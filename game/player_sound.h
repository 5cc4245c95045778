#pragma once
// The gameplay's sound effects, placed in the world: pitch 1.0 and no pitch spread unless asked.

void PlayAt(const char* name, double x, double y, double volume, double pitch = 1.0,
            double pitchSpread = 0.0);
