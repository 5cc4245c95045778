/*
 * Ends an object; removal is set before OnExpire runs, so a nested EndSelf returns at once.
 */
#include "game/object.h"

void CObject::EndSelf() {
    if (removal != 0) return;
    removal = 1;
    OnExpire();
}
