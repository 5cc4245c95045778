#pragma once
#include <cstdint>
#include <fstream>
#include <string>
// The file-reader targets read the input through the real reader, from a file.

inline std::string InputText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void WriteInputFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
