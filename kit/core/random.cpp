/*
 * Keeps two function-local generators, one for the run and one for cosmetics, and sends every
 * integer draw through one scaling helper. Each is built from the clock on first use, and SRand
 * restarts both from one seed. Saving and restoring pass a generator's state through its stream
 * text, so a restored generator continues the series from the saved position.
 */
#include "kit/core/random.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>

namespace {
// The cosmetic generator's seed differs from the run's, so the two never draw the same series.
constexpr unsigned int kCosmeticSeedMix = 0x9E3779B9u;
constexpr std::size_t kStateWords = std::mt19937::state_size + 1;

unsigned int ClockSeed() {
    return static_cast<unsigned int>(std::chrono::steady_clock::now().time_since_epoch().count() /
                                     1000000);
}

std::mt19937& RunGenerator() {
    static std::mt19937 generator(ClockSeed());
    return generator;
}

std::mt19937& CosmeticGenerator() {
    static std::mt19937 generator(ClockSeed() ^ kCosmeticSeedMix);
    return generator;
}

int Draw(std::mt19937& generator, int max) {
    // Returns before drawing, so a max of zero or less does not advance the generator.
    if (max <= 0) return 0;
    // Widened to 64 bits because the product can exceed 32: with max 5, an output of 2147483648
    // times 6, shifted right by 32, gives 3.
    uint64_t product = static_cast<uint64_t>(generator()) * (static_cast<uint64_t>(max) + 1);
    return static_cast<int>(product >> 32);
}
}  // namespace

int GetRand(int max) {
    return Draw(RunGenerator(), max);
}

void SRand(unsigned int seed) {
    RunGenerator().seed(seed);
    CosmeticGenerator().seed(seed ^ kCosmeticSeedMix);
}

int GetCosmeticRand(int max) {
    return Draw(CosmeticGenerator(), max);
}

double CosmeticRandomRange(double a, double b) {
    const double low = std::min(a, b), high = std::max(a, b);
    // Both ends can come up: for a = 5 and b = 1, a draw of 0 gives 1 and a draw of kSteps gives
    // 5.
    constexpr int kSteps = 268435455;
    return low + GetCosmeticRand(kSteps) / static_cast<double>(kSteps) * (high - low);
}

namespace {

// The standard library writes and reads a generator's state as its words in decimal, the
// position last; that text is the only portable way in and out.
std::vector<std::uint32_t> StateOf(const std::mt19937& generator) {
    std::ostringstream text;
    text << generator;
    std::istringstream words(text.str());
    std::vector<std::uint32_t> state;
    std::uint32_t word = 0;
    while (words >> word) state.push_back(word);
    return state;
}

bool Restore(std::mt19937& generator, const std::vector<std::uint32_t>& state) {
    // The size test comes first, so back() is never called on an empty vector.
    if (state.size() != kStateWords || state.back() > std::mt19937::state_size) return false;
    std::ostringstream text;
    for (std::uint32_t word : state) text << word << ' ';
    std::istringstream in(text.str());
    // Parsed into a separate generator, so a failed read leaves the caller's untouched.
    std::mt19937 restored;
    if (!(in >> restored)) return false;
    generator = restored;
    return true;
}

}  // namespace

std::vector<std::uint32_t> SaveRandState() {
    return StateOf(RunGenerator());
}

bool RestoreRandState(const std::vector<std::uint32_t>& state) {
    return Restore(RunGenerator(), state);
}

std::vector<std::uint32_t> SaveCosmeticRandState() {
    return StateOf(CosmeticGenerator());
}

bool RestoreCosmeticRandState(const std::vector<std::uint32_t>& state) {
    return Restore(CosmeticGenerator(), state);
}
