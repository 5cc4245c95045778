/*
 * Picks PNG, WAV and Ogg Vorbis files apart by byte offset, so that tests can compare sizes,
 * pixels, samples and length. Each format reader loads the whole file into one string through
 * ReadFileBytes, then steps from chunk to chunk or page to page, checking a declared length
 * against the file size before using the data it covers. A refusal goes through Fail, which stores
 * the reason and yields false. Results are written as they are found, so after a false the output
 * struct may be partly filled.
 */
#include "tests/tools/asset_files.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

std::string AssetPath(const std::string& folder, const std::string& stem, const std::string& ext) {
    // The folders are given relative to res/.
    return std::string(TARNOX_RUNTIME_DIR) + "/res/" + folder + "/" + stem + ext;
}

// An empty file still counts as read and gives an empty string; false means the file could not be
// opened, and then *bytes is left as it was.
bool ReadFileBytes(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *bytes = all.str();
    return true;
}

namespace {
// The cast to uint8_t comes first because char may be signed: 0x89 would otherwise widen to
// 0xFFFFFF89 and spoil the higher bytes. The caller makes sure that four bytes exist at the
// offset.
uint32_t BigEndian(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}
uint32_t LittleEndian(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    // Goes from the last byte down, since the last is the most significant: 44 AC 00 00 becomes
    // 0x0000AC44, which is 44100.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}
// Returning false lets a reader store the reason and leave in a single return statement.
bool Fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
}
}  // namespace

bool ReadPng(const std::string& path, PngPicture* picture, std::string* error) {
    std::string b;
    if (!ReadFileBytes(path, &b)) return Fail(error, "missing " + path);
    // 33 bytes are the 8-byte signature plus a complete IHDR chunk of 25.
    if (b.size() < 33 || b.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
        return Fail(error, "not a PNG: " + path);
    std::string packed;
    size_t at = 8;
    bool header = false;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes surround
    // the data, which starts at offset 8.
    while (at + 12 <= b.size()) {
        uint32_t length = BigEndian(b, at);
        std::string type = b.substr(at + 4, 4);
        if (at + 12 + length > b.size()) return Fail(error, "truncated chunk in " + path);
        if (type == "IHDR") {
            picture->width = static_cast<int>(BigEndian(b, at + 8));
            picture->height = static_cast<int>(BigEndian(b, at + 12));
            // Bit depth 8, colour type 6 (RGBA) and interlace 0 are what the stride and the plain
            // row copy below depend on.
            if (b[at + 16] != 8 || b[at + 17] != 6 || b[at + 20] != 0)
                return Fail(error, "not 8-bit RGBA without interlace: " + path);
            header = true;
        } else if (type == "IDAT") {
            // The image data is one zlib stream that may be split over several IDAT chunks, so the
            // parts are joined before unpacking.
            packed += b.substr(at + 8, length);
        }
        at += 12 + length;
    }
    if (!header || picture->width <= 0 || picture->height <= 0)
        return Fail(error, "no picture header in " + path);
    // Each scanline has one filter byte ahead of its pixels: a width of 32 gives 32 * 4 + 1 = 129
    // bytes.
    size_t stride = static_cast<size_t>(picture->width) * 4 + 1;
    std::string raw(stride * picture->height, '\0');
    // Goes in as the room available and comes back as the bytes written, so comparing it
    // afterwards catches a stream that is too short.
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                   reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return Fail(error, "bad image data in " + path);
    picture->rgba.clear();
    for (int y = 0; y < picture->height; ++y) {
        // Filter type 0 means the bytes are the pixels themselves; other types would need the
        // neighbouring pixels to decode.
        if (raw[y * stride] != 0) return Fail(error, "filtered scanline in " + path);
        picture->rgba.insert(picture->rgba.end(), raw.begin() + y * stride + 1,
                             raw.begin() + (y + 1) * stride);
    }
    return true;
}

// Samples are appended, so pass a fresh WavSound. The format chunk has to come before the data,
// because the sample width decides whether the data is accepted.
bool ReadWav(const std::string& path, WavSound* sound, std::string* error) {
    std::string b;
    if (!ReadFileBytes(path, &b)) return Fail(error, "missing " + path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return Fail(error, "not a WAV: " + path);
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        uint32_t length = LittleEndian(b, at + 4, 4);
        if (at + 8 + length > b.size()) return Fail(error, "truncated chunk in " + path);
        if (id == "fmt " && length >= 16) {
            if (LittleEndian(b, at + 8, 2) != 1) return Fail(error, "not PCM: " + path);
            sound->channels = static_cast<int>(LittleEndian(b, at + 10, 2));
            sound->sampleRate = static_cast<int>(LittleEndian(b, at + 12, 4));
            sound->bitsPerSample = static_cast<int>(LittleEndian(b, at + 22, 2));
            format = true;
        } else if (id == "data" && format && sound->bitsPerSample == 16) {
            // Stops before an odd last byte, so a length of 5 gives two samples.
            for (size_t i = 0; i + 1 < length; i += 2)
                sound->samples.push_back(static_cast<int16_t>(LittleEndian(b, at + 8 + i, 2)));
            return true;
        }
        // RIFF pads chunks to an even size without counting the pad byte: a length of 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    return Fail(error, "no 16-bit sample data in " + path);
}

bool ReadOggSummary(const std::string& path, OggSummary* summary, std::string* error) {
    std::string b;
    if (!ReadFileBytes(path, &b)) return Fail(error, "missing " + path);
    size_t at = 0;
    bool first = true;
    while (at + 27 <= b.size()) {
        if (b.compare(at, 4, "OggS") != 0) return Fail(error, "lost page sync in " + path);
        int64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = (granule << 8) | static_cast<uint8_t>(b[at + 6 + i]);
        int segments = static_cast<uint8_t>(b[at + 26]);
        if (at + 27 + segments > b.size()) return Fail(error, "truncated page in " + path);
        // The body size is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
        size_t body = 0;
        for (int i = 0; i < segments; ++i) body += static_cast<uint8_t>(b[at + 27 + i]);
        size_t payload = at + 27 + segments;
        if (payload + body > b.size()) return Fail(error, "truncated page in " + path);
        if (first) {
            if (body < 30 || b.compare(payload, 7, "\x01vorbis") != 0)
                return Fail(error, "no Vorbis identification header in " + path);
            summary->channels = static_cast<uint8_t>(b[payload + 11]);
            summary->sampleRate = static_cast<int>(LittleEndian(b, payload + 12, 4));
            first = false;
        }
        // A granule position of -1 marks a page on which no packet ends, so the last real position
        // is kept.
        if (granule >= 0) summary->lastGranule = granule;
        at = payload + body;
    }
    // The walk must end exactly at the end of the file; a leftover shorter than a page header
    // stops the loop but fails here, as does an empty file.
    if (first || at != b.size()) return Fail(error, "damaged Ogg stream in " + path);
    return true;
}
