#pragma once
#include <vector>

#include "client/world/object.h"

// The client's two object lists, in insertion order. They own their objects: an object is
// destroyed exactly when the update pass erases it. Objects added during a pass wait in the
// pending lists until the next update pass.
extern std::vector<CObject*> actors;   // the players
extern std::vector<CObject*> effects;  // effects and pop-ups
extern std::vector<CObject*> pendingActors;
extern std::vector<CObject*> pendingEffects;

// Hands an object (created with new) over to the lists; safe during any pass.
void AddActor(CObject* object);
void AddEffect(CObject* object);

// Once per unpaused frame: admits the pending objects, updates the live ones, and advances and
// finally erases the ending ones.
void UpdateObjects();
// Destroys every object of the four lists and empties them (at shut-down).
void ReleaseObjects();
// Destroys the effects, live and pending (a run simulated out of sight leaves none behind).
void ReleaseEffects();
// Calls OnContact on every pair of live actors whose contact circles overlap.
void ContactPass();
// Draw(), then DrawOverlay(), of every live object: all actors first, then all effects.
void DrawObjects();
void DrawObjectOverlays();
