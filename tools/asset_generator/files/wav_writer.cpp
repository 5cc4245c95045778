/*
 * Builds a 16-bit mono WAV in memory, a 44-byte header followed by the samples, then writes it in
 * one go.
 */
#include <cstdio>

#include "tools/asset_generator/exact_math.h"
#include "tools/asset_generator/files/audio_files.h"

namespace {
void PutLittleEndian(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

bool WriteWav(const Samples& samples, const std::string& path) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string file = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    PutLittleEndian(file, 36 + dataBytes, 4);
    file += "WAVEfmt ";
    PutLittleEndian(file, 16, 4);
    PutLittleEndian(file, 1, 2);  // PCM
    PutLittleEndian(file, 1, 2);  // mono
    PutLittleEndian(file, kSampleRate, 4);
    PutLittleEndian(file, kSampleRate * 2, 4);
    PutLittleEndian(file, 2, 2);
    PutLittleEndian(file, 16, 2);
    file += "data";
    PutLittleEndian(file, dataBytes, 4);
    for (double s : samples) {
        double scaled = Clamp(s, -1.0, 1.0) * 32767.0;
        // Adding a half before the floor rounds to nearest: 0.5 scales to 16383.5 and gives 16384.
        // Clamping keeps values within -32767 to 32767.
        int value = static_cast<int>(FloorOf(scaled + 0.5));
        PutLittleEndian(file, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xffff, 2);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
}
