#pragma once
// A diamond's frenzy: the pickaxe digs and swings this much faster and this many levels stronger.

constexpr double kFrenzySpeedUp = 1.5;
constexpr int kFrenzyLevelBonus = 3;
