#pragma once
#include <cstdint>
#include <vector>
// Two random generators, both Mersenne Twisters (MT19937), each seeded once:
// - the run's generator, which the game's rules draw from (the map's generation). Its state at a
//   run's start is kept with the run's replay, so the run can be simulated again;
// - the cosmetic generator, for everything only seen or heard (dust, particles, pitch
//   spreads). Drawing more or fewer frames, or none, never moves the run's generator.

// Uniform integer 0..max inclusive from the run's generator: the 32-bit output times max + 1,
// keeping the high 32 bits.
int GetRand(int max);
// Seeds both generators (the cosmetic one from a value derived from the seed); the kit seeds
// them from the clock at start-up unless a seed was given.
void SRand(unsigned int seed);

// The same draw from the cosmetic generator.
int GetCosmeticRand(int max);
// Uniform real number between the smaller and the larger of a and b, from the cosmetic
// generator.
double CosmeticRandomRange(double a, double b);

// The run generator's whole state as words (624 words and the position), and back. A state of
// the wrong size or one that the generator does not accept leaves it unchanged and gives false.
std::vector<std::uint32_t> SaveRandState();
bool RestoreRandState(const std::vector<std::uint32_t>& state);
// The same for the cosmetic generator (a run simulated out of sight puts it back afterwards, so
// what is seen next is what would have been seen without it).
std::vector<std::uint32_t> SaveCosmeticRandState();
bool RestoreCosmeticRandState(const std::vector<std::uint32_t>& state);
