#pragma once
// Marks a text the player will see for the catalogue's extraction (scripts/extract-texts.sh)
// where it sits in a table; the drawing side shows it through Tr(). Shared code cannot reach the
// client's catalogue, so its tables mark their texts with this alone.
constexpr const char* TrMark(const char* text) {
    return text;
}
