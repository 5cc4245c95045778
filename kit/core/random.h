#pragma once
// The one random generator of a program: a Mersenne Twister (MT19937), seeded once.

// Uniform integer 0..max inclusive: the 32-bit output times max + 1, keeping the high 32 bits.
int GetRand(int max);
// Seeds the generator; the kit seeds it from the clock at start-up unless a seed was given.
void SRand(unsigned int seed);
