#pragma once
#include <string>
#include <vector>

// Decimal text zero-padded to digits (widths 1..7 only; the sign takes one place of its own).
std::string IntToText(int value, int digits);
// The optionally signed decimal at the start of text (leading white space skipped), else 0.
int TextToInt(const std::string& text);
// Pieces between occurrences of delimiter; the whole text when it has none. A trailing delimiter
// leaves a final empty piece.
std::vector<std::string> Split(const std::string& text, const std::string& delimiter);
// Replaces control characters (below 0x20, and 0x7f) with '?', for text that reaches a log.
std::string ReplaceControlCharacters(const std::string& text);
