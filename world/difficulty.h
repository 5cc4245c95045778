#pragma once
#include <string>

// Difficulty 0..3; the current one is the map's `difficulty`.
constexpr int DifficultyEasy = 0;
constexpr int DifficultyNormal = 1;
constexpr int DifficultyHard = 2;
constexpr int DifficultyExpert = 3;
constexpr int DifficultyCount = 4;
constexpr bool IsDifficulty(int value) {
    return value >= DifficultyEasy && value < DifficultyCount;
}

// "Easy", "Normal", "Hard", "Expert"; any other value gives an empty text.
std::string DifficultyName(int difficulty);

// Everything the gameplay scales by difficulty.
struct DifficultyValues {
    double experienceFactor;  // on experience gained from ore
    double damageFactor;      // on damage taken
    double drainFactor;       // on the health drain that grows with depth
    int frenzyFrames;         // length of a diamond's frenzy
    int lampNumerator;        // the lamp shines at strength x lampNumerator / LampDenominator
    bool darknessDefeats;     // standing in an unlit cell defeats the player
};
constexpr int LampDenominator = 3;

// The values of a difficulty; a value outside 0..3 is clamped into it.
const DifficultyValues& ValuesForDifficulty(int difficulty);
