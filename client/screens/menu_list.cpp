/*
 * Turns a pair of input tests, one for back and one for forward, into single steps of a cursor
 * that wrap around the list.
 */
#include "client/screens/menu_list.h"

#include "client/input/input.h"
#include "client/input/menu_keys.h"

namespace {
void Step(int& cursor, int count, bool back, bool forward) {
    if (back) cursor = WrapCursor(cursor - 1, count);
    if (forward) cursor = WrapCursor(cursor + 1, count);
}
}  // namespace

int WrapCursor(int value, int count) {
    // Adding count lifts a negative remainder: -1 of 5 gives -1 + 5 = 4, the last item. count must
    // not be 0.
    return (value % count + count) % count;
}

void MoveMenuCursor(int& cursor, int count) {
    Step(cursor, count, MenuPressed(ActionUp), MenuPressed(ActionDown));
}

void MoveMenuCursorHeld(int& cursor, int count, int every) {
    Step(cursor, count, MenuRepeats(ActionUp, every), MenuRepeats(ActionDown, every));
}

void MoveMenuCursorSideways(int& cursor, int count) {
    Step(cursor, count, MenuPressed(ActionLeft), MenuPressed(ActionRight));
}
