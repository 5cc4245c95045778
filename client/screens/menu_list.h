#pragma once
// How every menu list moves its cursor: Up and Down on any device step through the items and wrap
// around at either end; Left and Right do the same for a row of choices.

// Wraps a cursor into 0..count-1.
int WrapCursor(int value, int count);
// Up pressed moves to the previous item, Down to the next.
void MoveMenuCursor(int& cursor, int count);
// The same, and again every `every` frames while Up or Down is held.
void MoveMenuCursorHeld(int& cursor, int count, int every);
// Left pressed moves to the previous choice, Right to the next.
void MoveMenuCursorSideways(int& cursor, int count);
