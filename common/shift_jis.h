#pragma once
#include <string>
// Text on the wire is Shift-JIS (CP932); everywhere else it is UTF-8.

// Characters that do not convert become '?'.
std::string Utf8ToShiftJis(const std::string& utf8);
// Bytes that do not convert become '?'; never passes raw bytes through.
std::string ShiftJisToUtf8(const std::string& sjis);
// Cuts Shift-JIS text to at most maxBytes without splitting a two-byte character.
std::string CutShiftJis(const std::string& sjis, size_t maxBytes);
// Bytes a UTF-8 text takes as Shift-JIS.
size_t ShiftJisLength(const std::string& utf8);
