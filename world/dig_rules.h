#pragma once
// The rules of a dig that the client and the server both follow: what one hit did, how strong a
// forced break, a blast and a frenzy dig.

// What one hit on a cell did.
enum class DigResult { Nothing = 0, Hit = 1, Broken = 2 };

// A forced break (a break another program already decided): any diggable cell gives way at once,
// the side walls never.
constexpr int kForcedBreakLevel = 99;
constexpr int kForcedBreakPower = 999999;
// A blast digs this many pick levels above the bomber's own.
constexpr int kBlastLevelBonus = 3;
// A diamond's frenzy digs this many pick levels above the player's own.
constexpr int kFrenzyLevelBonus = 3;
