#pragma once

// The offline camera rule of the play, defeat and clear scenes: once a player has reached below
// the surface, the camera eases down to keep the deepest point in view.
void FollowDeepestPoint();
// One frame of a run whose camera has moved: the draw camera eases towards the map's camera,
// and the run's frame count goes on.
void AdvanceRunCamera();
