/*
 * Converts numbers to and from text, splits strings, and makes UTF-8 from outside well formed and
 * printable. Utf8CharacterLength is the base of the UTF-8 part: WellFormedUtf8 and CutUtf8 step
 * through the text by its result and treat a 0 as a single bad byte. PrintableText chains the
 * cleaning steps.
 */
#include "common/text_utils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

std::string IntToText(int value, int digits) {
    int width = std::min(digits, 15);
    // The sign widens the field: -5 with 3 digits gives width 4 and "-005".
    if (value < 0) ++width;
    char buffer[32];
    // Any other width prints unpadded, including 7 digits with a negative value, which makes 8.
    if (width >= 1 && width <= 7) {
        std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%d", value);
    }
    return buffer;
}

int TextToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // The cap is one above INT_MAX so that "-2147483648" still comes out exactly; the final clamp
    // lowers the positive case. The product stays far inside long long.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Saturate rather than overflow on absurdly long numbers in hand-edited files.
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL + INT_MAX);
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::vector<std::string> Split(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter would be found at start again and again, and the loop would never end.
    if (delimiter.empty()) return {text};
    size_t start = 0;
    for (size_t found; (found = text.find(delimiter, start)) != std::string::npos;) {
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string ReplaceControlCharacters(const std::string& text) {
    std::string clean = text;
    for (char& c : clean) {
        unsigned char byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte UTF-8 characters are 0x80 or higher, so they pass unchanged.
        if (byte < 0x20 || byte == 0x7f) c = '?';
    }
    return clean;
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    // Read without a check: at must be less than text.size().
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // The length a lead byte announces, and the range its first continuation byte must be in
    // (which rules out overlong forms, surrogates and code points beyond U+10FFFF).
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read, which could otherwise lie past the end.
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return length;
}

std::string WellFormedUtf8(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        if (length == 0) {
            clean += '?';
            at += 1;
            continue;
        }
        clean.append(text.substr(at, length));
        at += length;
    }
    return clean;
}

std::string PrintableText(std::string_view text) {
    // Well-formedness comes first: from then on a C2 byte is always a lead byte, so the pair
    // search below cannot match across two characters.
    std::string shown = ReplaceControlCharacters(WellFormedUtf8(text));
    // The C1 controls (U+0080 .. U+009F: C2 80 .. C2 9F) act on a terminal as the escape does.
    for (std::size_t at = 0; at + 1 < shown.size(); ++at) {
        const auto next = static_cast<unsigned char>(shown[at + 1]);
        if (static_cast<unsigned char>(shown[at]) == 0xc2 && next >= 0x80 && next <= 0x9f)
            shown.replace(at, 2, "?");
    }
    return shown;
}

std::string CutUtf8(const std::string& text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        // A malformed byte counts as one, which also keeps the loop moving.
        const std::size_t length = std::max<std::size_t>(Utf8CharacterLength(text, end), 1);
        if (end + length > maxBytes) break;
        end += length;
    }
    return text.substr(0, end);
}
