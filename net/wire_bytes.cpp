/*
 * Builds and takes apart the fields of a datagram, low byte first whatever the host's byte order.
 * The Put functions append, so the order of calls fixes each field's offset; apart from the string
 * reader, the readers index without a bounds check of their own.
 */
#include "net/wire_bytes.h"

#include <algorithm>

void PutU8(Datagram& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutI16(Datagram& out, int value) {
    // A negative value wraps modulo 65536: -2 becomes 65534 and goes out as FE FF.
    PutU16(out, static_cast<std::uint16_t>(value));
}

void PutU16(Datagram& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void PutI32(Datagram& out, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((bits >> shift) & 0xff));
}

void PutString(Datagram& out, std::string_view bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.push_back(0);
}

void WriteI16At(std::uint8_t* out, int value) {
    out[0] = static_cast<std::uint8_t>(value & 0xff);
    out[1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}

int ReadU8(ByteSpan data, std::size_t at) {
    return data[at];
}

int ReadU16(ByteSpan data, std::size_t at) {
    return data[at] | (data[at + 1] << 8);
}

int ReadI16(ByteSpan data, std::size_t at) {
    // Narrowing to 16 bits restores the sign: FE FF reads as 65534, then becomes -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadU16(data, at)));
}

std::int32_t ReadI32(ByteSpan data, std::size_t at) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | data[at + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(bits);
}

std::optional<WireString> ReadString(ByteSpan data, std::size_t at) {
    if (at >= data.size()) return std::nullopt;
    auto begin = data.begin() + static_cast<std::ptrdiff_t>(at);
    auto nul = std::find(begin, data.end(), std::uint8_t{0});
    if (nul == data.end()) return std::nullopt;
    auto length = static_cast<std::size_t>(nul - begin);
    // The view points into the datagram itself, so it is valid only while those bytes live. For 61
    // 62 00 at offset 0, length is 2 and end is 3.
    std::string_view bytes(reinterpret_cast<const char*>(data.data()) + at, length);
    return WireString{bytes, at + length + 1};
}
