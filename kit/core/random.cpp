#include "kit/core/random.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(static_cast<unsigned int>(
        std::chrono::steady_clock::now().time_since_epoch().count() / 1000000));
    return generator;
}
}  // namespace

int GetRand(int max) {
    if (max <= 0) return 0;
    uint64_t product = static_cast<uint64_t>(Generator()()) * (static_cast<uint64_t>(max) + 1);
    return static_cast<int>(product >> 32);
}

void SRand(unsigned int seed) {
    Generator().seed(seed);
}
