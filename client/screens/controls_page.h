#pragma once
// The controls page (操作方法): for each player slot with a device, the device and the current
// key or button of every action, as the settings menu names them. It only shows; any choose or
// back key leaves it.

// Once per frame while shown; true when the player leaves the page.
bool UpdateControlsPage();
void DrawControlsPage();
