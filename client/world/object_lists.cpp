/*
 * Owns the world's objects and runs their update, contact and draw passes. New objects enter
 * pending lists and join the live ones at the start of UpdateObjects, so no pass sees its list
 * grow while walking it. An object that ends itself keeps its place while its removal count rises,
 * and the other passes skip it until the update pass deletes it.
 */
#include "client/world/object_lists.h"

#include <cstddef>

std::vector<CObject*> actors;
std::vector<CObject*> effects;
std::vector<CObject*> pendingActors;
std::vector<CObject*> pendingEffects;

namespace {

// An ending object stays frozen and undrawn for this many passes and is destroyed in the next.
constexpr int kLastEndingPass = 2;

void AdmitPending(std::vector<CObject*>& pending, std::vector<CObject*>& live) {
    live.insert(live.end(), pending.begin(), pending.end());
    pending.clear();
}

// An object found with removal 1 goes to 2, then to 3 in the next pass, and is deleted in the one
// after. Pointers to it held elsewhere must be dropped by then.
void UpdateList(std::vector<CObject*>& list) {
    // Indexed walk: Update() may add objects, but only to the pending lists.
    for (std::size_t i = 0; i < list.size();) {
        CObject* object = list[i];
        if (object->removal == 0) {
            // Update runs before prevX and prevY are stored, so inside it they still hold the
            // position from the end of the previous pass.
            object->Update();
            object->prevX = object->x;
            object->prevY = object->y;
            ++object->age;
        } else if (object->removal <= kLastEndingPass) {
            ++object->removal;
        } else {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            delete object;
            // Erasing moves the next object into slot i, so advancing here would skip it.
            continue;
        }
        ++i;
    }
}

template <typename Operation>
void ForEachLive(Operation operation) {
    for (std::vector<CObject*>* list : {&actors, &effects})
        for (std::size_t i = 0; i < list->size(); ++i) {
            CObject* object = (*list)[i];
            // Tested at the moment of the call, so an object ended by an earlier one in the same
            // walk is skipped.
            if (object->removal == 0) operation(*object);
        }
}

}  // namespace

void AddActor(CObject* object) {
    pendingActors.push_back(object);
}

void AddEffect(CObject* object) {
    pendingEffects.push_back(object);
}

void UpdateObjects() {
    // Both lists are admitted before either is updated, so an effect added by an actor's Update
    // gets its own first update in the next pass.
    AdmitPending(pendingActors, actors);
    AdmitPending(pendingEffects, effects);
    UpdateList(actors);
    UpdateList(effects);
}

void ReleaseObjects() {
    for (std::vector<CObject*>* list : {&actors, &effects, &pendingActors, &pendingEffects}) {
        for (CObject* object : *list) delete object;
        list->clear();
    }
}

void ReleaseEffects() {
    for (std::vector<CObject*>* list : {&effects, &pendingEffects}) {
        for (CObject* object : *list) delete object;
        list->clear();
    }
}

void ContactPass() {
    for (std::size_t a = 0; a < actors.size(); ++a) {
        CObject* first = actors[a];
        if (first->removal != 0) continue;
        for (std::size_t b = a; b < actors.size(); ++b) {
            CObject* second = actors[b];
            if (second->removal != 0) continue;
            const double reach = (first->contactSize + second->contactSize) * 0.5;
            const double dx = first->x - second->x;
            const double dy = first->y - second->y;
            // Compares squares to avoid a root. Circles that just touch do not count: two of
            // diameter 20 at distance 20 give 400 > 400, which is false.
            if (reach * reach > dx * dx + dy * dy) {
                first->OnContact(second);
                second->OnContact(first);
            }
        }
    }
}

void DrawObjects() {
    ForEachLive([](CObject& object) { object.Draw(); });
}

void DrawObjectOverlays() {
    ForEachLive([](CObject& object) { object.DrawOverlay(); });
}
