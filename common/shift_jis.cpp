/*
 * Converts between UTF-8 and CP932 through iconv and cuts or measures the result. Both directions
 * share Convert and differ in how many bytes they skip after a failure.
 */
#include "common/shift_jis.h"

#include <iconv.h>

#include <cerrno>

namespace {
// Bytes of the UTF-8 character starting with lead (1 for a stray byte).
size_t Utf8CharLength(const char* lead, size_t left) {
    unsigned char byte = static_cast<unsigned char>(*lead);
    size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
    // A character cut off by the end of the text is skipped byte by byte, one '?' each.
    return length <= left ? length : 1;
}

// For Shift-JIS input: the byte after a bad one may start a good character, so it is tried again.
size_t OneByte(const char*, size_t) {
    return 1;
}

// Converts with iconv, putting '?' in place of each character that does not convert.
std::string Convert(const char* to, const char* from, const std::string& text,
                    size_t (*skipLength)(const char*, size_t)) {
    iconv_t converter = iconv_open(to, from);
    // Without a converter only ASCII survives; each byte of a longer character becomes its own
    // '?'.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::string ascii = text;
        for (char& c : ascii)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        return ascii;
    }
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        // E2BIG only means that buffer is full: its contents are already in out, and the loop goes
        // on from in.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid, incomplete or unmappable character: skip it and mark it.
            size_t skip = skipLength(in, inLeft);
            out += '?';
            in += skip;
            inLeft -= skip;
            // Puts the converter back in its initial state before it resumes after the skipped
            // bytes.
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(converter);
    return out;
}

bool IsLeadByte(unsigned char byte) {
    // The gap 0xa0 to 0xdf holds the single-byte half-width katakana.
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}
}  // namespace

std::string Utf8ToShiftJis(const std::string& utf8) {
    return Convert("CP932", "UTF-8", utf8, Utf8CharLength);
}

std::string ShiftJisToUtf8(const std::string& sjis) {
    return Convert("UTF-8", "CP932", sjis, OneByte);
}

std::string CutShiftJis(const std::string& sjis, size_t maxBytes) {
    size_t length = 0;
    while (length < sjis.size()) {
        size_t step = IsLeadByte(static_cast<unsigned char>(sjis[length])) ? 2 : 1;
        // With two two-byte characters and maxBytes 3, the second would end at 4, so 2 bytes are
        // kept. A lead byte lacking its second byte is dropped too.
        if (length + step > maxBytes || length + step > sjis.size()) break;
        length += step;
    }
    return sjis.substr(0, length);
}

size_t ShiftJisLength(const std::string& utf8) {
    return Utf8ToShiftJis(utf8).size();
}
