#pragma once
#include <string>

// Difficulty 0..3; the current one is the map's `difficulty`.
constexpr int kDifficultyEasy = 0;
constexpr int kDifficultyNormal = 1;
constexpr int kDifficultyHard = 2;
constexpr int kDifficultyExpert = 3;
constexpr int kDifficultyCount = 4;
constexpr bool IsDifficulty(int value) {
    return value >= kDifficultyEasy && value < kDifficultyCount;
}

// "Easy", "Normal", "Hard", "Expert"; any other value gives an empty text.
std::string DifficultyName(int difficulty);

// Everything the gameplay scales by difficulty.
struct DifficultyValues {
    double experienceFactor;  // on experience gained from ore
    double damageFactor;      // on damage taken
    double drainFactor;       // on the health drain that grows with depth
    int frenzyFrames;         // length of a diamond's frenzy
    int lampNumerator;        // the lamp shines at strength x lampNumerator / kLampDenominator
    bool darknessDefeats;     // standing in an unlit cell defeats the player
};
constexpr int kLampDenominator = 3;

// The values of a difficulty; a value outside 0..3 is clamped into it.
const DifficultyValues& ValuesForDifficulty(int difficulty);
