/*
 * Turns a map's ring into hex text and writes it to a file, logging a failure.
 */
#include "world/map_dump.h"

#include "kit/core/error_log.h"
#include "kit/core/files.h"

std::string MapDumpText(const CMap& map, bool ownMap) {
    static const char* const kDigits = "0123456789abcdef";
    std::string text;
    // These are ring slots: the line for 5 shows row 1005 once that row has replaced row 5.
    for (int row = 0; row < map.ringRows; ++row) {
        const bool loaded = ownMap || map.IsBandLoaded(row * CellSize);
        text += std::to_string(row) + (loaded ? " 1 " : " 0 ");
        for (int column = 0; column < map.width; ++column) {
            const int id = map.GetBlock(column, row);
            // High digit first: Diamond, id 25, is written as 19.
            text += kDigits[(id >> 4) & 15];
            text += kDigits[id & 15];
        }
        text += '\n';
    }
    return text;
}

bool WriteMapDump(const CMap& map, bool ownMap, const std::string& path) {
    if (WriteFileAtomically(path, MapDumpText(map, ownMap))) return true;
    ErrorLogAdd("the map could not be written to " + path);
    return false;
}
