/*
 * Starts an object's ending once; the update pass destroys it later.
 */
#include "client/world/object.h"

void CObject::EndSelf() {
    if (removal != 0) return;
    // Set before OnExpire, so a nested EndSelf does nothing.
    removal = 1;
    OnExpire();
}
