#pragma once
// A diamond's frenzy: the pickaxe digs and swings this much faster (and kFrenzyLevelBonus levels
// stronger).
#include "world/dig_rules.h"

constexpr double kFrenzySpeedUp = 1.5;
