#pragma once
#include <string>
#include <string_view>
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
// The length of the well-formed UTF-8 character starting at text[at], or 0 when the bytes there
// are not one (a stray continuation, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);
// Text from outside as well-formed UTF-8: each byte that does not start a character becomes '?'.
std::string WellFormedUtf8(std::string_view text);
// Text from a file someone else made, safe to print on a terminal or draw: well-formed UTF-8 in
// which every control character (C0, DEL, C1; an escape sequence's start among them) is '?'.
std::string PrintableText(std::string_view text);
// Cuts UTF-8 text to at most maxBytes without splitting a character.
std::string CutUtf8(const std::string& text, std::size_t maxBytes);
