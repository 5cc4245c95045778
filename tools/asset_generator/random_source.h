#pragma once
#include <cstdint>
// A small seeded generator and a coordinate hash, both pure integer arithmetic, so every run on
// every machine draws the same numbers.

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed)
        : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    // SplitMix64 step.
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform integer in 0..n-1 (n > 0).
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    // Uniform integer in lo..hi inclusive.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }
    bool Chance(double p) { return Unit() < p; }

  private:
    uint64_t state;
};

// A well-mixed hash of a lattice point, for noise that must depend only on coordinates.
inline uint32_t HashPoint(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x27D4EB2Du ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
                 static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
inline double HashUnit(int x, int y, uint32_t seed) {
    return static_cast<double>(HashPoint(x, y, seed) >> 8) * (1.0 / 16777216.0);
}
