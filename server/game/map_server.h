#pragma once
#include <cstdint>
#include <span>

#include "world/map.h"
// The server's reference world: the shared map, plus the band message it streams to clients.

class CMapServer : public CMap {
  public:
    // Writes the `MapBand` of rows firstRow..firstRow+19, columns 0..columns-1, into out and
    // returns its length, 7 + 20 x columns; 0 when out is too small. Rows above the surface read
    // as air, rows beyond the ring from their ring slot, columns beyond the map as the side wall.
    int BuildBand(std::span<std::uint8_t> out, int firstRow, int columns) const;
};

// The one server map, living for the whole run.
CMapServer& ServerMap();
