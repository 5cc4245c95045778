#pragma once
#include <string>

#include "world/map.h"
// The cells of a map's ring as text, one line per row from the surface down:
// "ROW LOADED HEX..." where LOADED is 1 when the row's band has arrived (always 1 for a map that
// is its own, as the server's) and HEX is two digits per cell. Tests compare peers' maps with it.

std::string MapDumpText(const CMap& map, bool ownMap);
// Writes MapDumpText to path; false (reported on standard error) when it cannot be written.
bool WriteMapDump(const CMap& map, bool ownMap, const std::string& path);
