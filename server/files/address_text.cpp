/*
 * Converts IPv4 addresses to dotted text and back, accepting only four decimal parts.
 */
#include "server/files/address_text.h"

#include <vector>

#include "common/text_utils.h"

namespace {
constexpr std::size_t kMaxByteDigits = 3;
constexpr int kMaxByte = 255;
}  // namespace

std::string AddressText(IPDATA address) {
    return std::to_string(address.d1) + "." + std::to_string(address.d2) + "." +
           std::to_string(address.d3) + "." + std::to_string(address.d4);
}

std::optional<IPDATA> ParseAddress(const std::string& text) {
    std::vector<std::string> parts = Split(text, ".");
    if (parts.size() != 4) return std::nullopt;
    unsigned char bytes[4];
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // At most three digits keeps std::stoi within int, so 999 reaches the range check below
        // instead of throwing.
        if (part.empty() || part.size() > kMaxByteDigits) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        // Leading zeros are read as decimal, not octal: 010 gives 10, so AddressText may write an
        // address differently from how it was typed.
        int value = std::stoi(part);
        if (value > kMaxByte) return std::nullopt;
        bytes[i] = static_cast<unsigned char>(value);
    }
    return IPDATA{bytes[0], bytes[1], bytes[2], bytes[3]};
}
