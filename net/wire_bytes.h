#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
// Little-endian fields and NUL-terminated strings inside one datagram. Writers append to a
// datagram; readers take an offset the caller has already checked against the length, except the
// string reader, which itself refuses a string whose NUL lies outside the datagram.

using Datagram = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

void PutU8(Datagram& out, int value);
void PutI16(Datagram& out, int value);
void PutU16(Datagram& out, int value);
void PutI32(Datagram& out, std::int32_t value);
// The bytes, then one NUL.
void PutString(Datagram& out, std::string_view bytes);

// In-place writers for a caller-owned buffer (the band builder).
void WriteI16At(std::uint8_t* out, int value);

int ReadU8(ByteSpan data, std::size_t at);
int ReadI16(ByteSpan data, std::size_t at);
int ReadU16(ByteSpan data, std::size_t at);
std::int32_t ReadI32(ByteSpan data, std::size_t at);

struct WireString {
    std::string_view bytes;  // without the NUL
    std::size_t end;         // offset just after the NUL
};
// The string starting at offset at, read up to its first NUL; none when at is outside the
// datagram or no NUL follows inside it.
std::optional<WireString> ReadString(ByteSpan data, std::size_t at);
