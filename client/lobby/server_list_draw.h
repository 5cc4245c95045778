#pragma once
// The online menu's server list page: a framed panel of rows with a marker on the chosen one,
// the chosen server's description under it and a line naming the keys.
void DrawServerListPage();
