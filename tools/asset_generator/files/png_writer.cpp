/*
 * Builds a PNG in memory and writes it in one go. Pixels are laid out as raw rows, compressed with
 * zlib, wrapped into chunks and appended to the signature. The file is opened only after
 * compression has succeeded, so a failure there leaves an existing file untouched.
 */
#include <zlib.h>

#include <cstdio>

#include "tools/asset_generator/paint/image.h"

// PNG: signature, IHDR, one IDAT of zlib-compressed scanlines (filter type 0), IEND. No time or
// text chunks, so the bytes depend only on the pixels.
namespace {
void PutBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    // The checksum covers the type and the data but not the length, which is why those two are
    // joined first.
    uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}
}  // namespace

bool WritePng(const Image& image, const std::string& path) {
    std::string raw;
    // One filter byte precedes the four bytes per pixel of a row: a 2 x 2 image takes 2 * (2 * 4 +
    // 1) = 18 bytes.
    raw.reserve(static_cast<size_t>(image.Height()) * (image.Width() * 4 + 1));
    for (int y = 0; y < image.Height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.Width(); ++x) {
            Rgba c = image.Get(x, y);
            if (c.a == 0) c = kClear;  // invisible pixels carry no stray colour
            raw.push_back(static_cast<char>(c.r));
            raw.push_back(static_cast<char>(c.g));
            raw.push_back(static_cast<char>(c.b));
            raw.push_back(static_cast<char>(c.a));
        }
    }
    // compressBound gives the worst case. compress2 then overwrites packedSize with the real
    // length, and the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  9) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(image.Width()));
    PutBigEndian(header, static_cast<uint32_t>(image.Height()));
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    header += std::string("\x08\x06\x00\x00\x00",
                          5);  // 8 bits, RGBA, deflate, no filter set, no interlace

    std::string file("\x89PNG\r\n\x1a\n", 8);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", "");

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
}
