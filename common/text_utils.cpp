#include "common/text_utils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

std::string IntToText(int value, int digits) {
    int width = std::min(digits, 15);
    if (value < 0) ++width;
    char buffer[32];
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
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Saturate rather than overflow on absurdly long numbers in hand-edited files.
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL + INT_MAX);
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::vector<std::string> Split(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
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
        if (byte < 0x20 || byte == 0x7f) c = '?';
    }
    return clean;
}
