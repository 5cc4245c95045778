/*
 * Serialises a slice of the server's one map into a caller's buffer: header first, then one byte
 * per cell, row by row.
 */
#include "server/game/map_server.h"

#include "net/messages.h"

int CMapServer::BuildBand(std::span<std::uint8_t> out, int firstRow, int columns) const {
    if (columns < 0) return 0;
    const auto length = static_cast<std::size_t>(kMapBandHeaderBytes + BandRows * columns);
    // Checked before anything is written; 100 columns need 7 + 20 x 100 = 2007 bytes.
    if (out.size() < length) return 0;
    WriteMapBandHeader(out.data(), 0, firstRow, columns, BandRows);
    std::uint8_t* cell = out.data() + kMapBandHeaderBytes;
    for (int row = firstRow; row < firstRow + BandRows; ++row)
        for (int column = 0; column < columns; ++column) *cell++ = GetBlock(column, row);
    return static_cast<int>(length);
}

CMapServer& ServerMap() {
    static CMapServer map;
    return map;
}
