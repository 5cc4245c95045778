/*
 * Synthesises the game's sound effects and returns them as named mono buffers. Short effects layer
 * noise hits, sweeps, rings and notes, while the two jingles are written as a Song, rendered by
 * the sequencer and folded to one channel by Mono. kRecipes ties a name to its synthesis function
 * and target level, and SynthesizeSoundEffects walks that table and gives each result the same
 * finish. Layer gains matter only relative to one another, since the peak is rescaled at the end.
 */
#include "tools/asset_generator/sound/sound_effects.h"

#include <functional>

#include "common/asset_names.h"
#include "tools/asset_generator/exact_math.h"
#include "tools/asset_generator/sound/sequencer.h"
#include "tools/asset_generator/sound/sound_kit.h"

namespace {
constexpr double kEdgeFadeIn = 0.002;
constexpr double kEdgeFadeOut = 0.01;
// Low enough to leave most of the deepest sweep, which ends at 28 Hz in Bomb, while removing the
// constant offset that narrow pulse waves carry.
constexpr double kDcCutoffHz = 15;

// ---- Instruments for the musical effects.
Instrument Pulse(Wave wave, double decay, double sustain) {
    Instrument i;
    i.wave = wave;
    i.attack = 0.003, i.decay = decay, i.sustain = sustain, i.release = 0.04;
    i.cutoff = 6000;
    return i;
}
// A whole-number ratio keeps the overtones in tune with the note, while one such as 1.41 in
// ArmourUp makes them clash like struck metal.
Instrument Bell(double ratio, double index, double decay) {
    Instrument i;
    i.voice = Voice::Bell;
    i.attack = 0.002, i.decay = decay, i.release = 0.2;
    i.fmRatio = ratio, i.fmIndex = index;
    return i;
}

// Layers start together at time zero and the result is as long as the longest. To start one later,
// pass it through Delayed or mix it at an offset first.
Samples Mix(std::initializer_list<std::pair<Samples, double>> layers) {
    Samples out;
    for (const auto& [layer, gain] : layers) MixInto(out, layer, 0, gain);
    return out;
}
// Mixing into an empty buffer at an offset leaves zeros in front, so the result is longer by the
// delay.
Samples Delayed(const Samples& s, double seconds) {
    Samples out;
    MixInto(out, s, SecondsToSamples(seconds), 1.0);
    return out;
}

// ---- Digging.
Samples MineDirt() {
    Samples crumbs;
    // Grains start at 0.03, 0.055, 0.08, 0.105 and 0.13 s and last 0.02 s, so they do not overlap;
    // separate seeds make them differ. With equal cutoffs the glide time has no effect, but it
    // must not be zero because NoiseHit divides by it.
    for (int k = 0; k < 5; ++k)
        MixInto(crumbs, NoiseHit(0.02, Band::Mid, 2600, 2600, 1, 0.4, 0.001, 0.006, 50 + k),
                SecondsToSamples(0.03 + k * 0.025), 0.5);
    return Mix({{NoiseHit(0.22, Band::Low, 1800, 260, 0.15, 0.2, 0.002, 0.05, 11), 1.0},
                {Sweep(Wave::Sine, 110, 50, 0.08, 0.2, 0.06), 0.9},
                {crumbs, 0.6}});
}

// The partials stand at about 1, 1.62, 2.51 and 3.58 times 1250 Hz, so they do not fuse into one
// clear pitch, and the higher ones die sooner.
Samples MineStone() {
    return Mix(
        {{NoiseHit(0.02, Band::High, 2500, 2500, 1, 0.1, 0.0005, 0.003, 12), 0.7},
         {Ring({{1250, 1.0, 0.09}, {2030, 0.7, 0.07}, {3140, 0.5, 0.05}, {4480, 0.3, 0.035}}, 0.3),
          0.5},
         {Sweep(Wave::Sine, 190, 150, 0.05, 0.15, 0.04), 0.7},
         {NoiseHit(0.12, Band::Mid, 1500, 900, 0.08, 0.3, 0.001, 0.03, 13), 0.6}});
}

Samples MineGlass() {
    // Rendered once and used twice, at 0.06 s and fainter at 0.13 s. The main ring lasts 0.6 s and
    // sets the length, as the later shards end at 0.43 s.
    Samples shards = Ring({{2637, 0.6, 0.12}, {3951, 0.4, 0.08}, {5588, 0.3, 0.06}}, 0.3);
    return Mix(
        {{NoiseHit(0.01, Band::High, 5000, 5000, 1, 0.1, 0.0005, 0.002, 14), 0.6},
         {Ring({{2093, 1.0, 0.35}, {3148, 0.6, 0.25}, {4227, 0.45, 0.18}, {5274, 0.3, 0.12}}, 0.6),
          0.55},
         {Delayed(shards, 0.06), 0.35},
         {Delayed(shards, 0.13), 0.2}});
}

// ---- Water, air and hazards.
Samples Splash() {
    Samples bloops;
    const double starts[] = {0.05, 0.12, 0.21};
    // Successive bubbles start higher and softer: 380, 470 and 560 Hz at gains 0.6, 0.48 and 0.36.
    for (int k = 0; k < 3; ++k)
        MixInto(bloops, Sweep(Wave::Sine, 380 + k * 90, 1100 + k * 150, 0.04, 0.08, 0.035),
                SecondsToSamples(starts[k]), 0.6 - k * 0.12);
    return Mix(
        {{NoiseHit(0.45, Band::Mid, 3200, 700, 0.3, 0.35, 0.004, 0.11, 15), 1.3}, {bloops, 0.7}});
}

Samples Swing() {
    // A whoosh: a resonant band of noise swept up and back down, loudest in the middle.
    Samples s = NoiseHit(0.22, Band::Mid, 500, 2600, 0.09, 0.6, 0.08, 0.05, 16);
    // Falls from the 2600 Hz that the first sweep reaches at 0.09 s. Its 1 ms attack lets it take
    // over at 0.085 s, just after the first one's level peaks at 0.08 s.
    Samples back = NoiseHit(0.22, Band::Mid, 2600, 800, 0.13, 0.6, 0.001, 0.04, 17);
    MixInto(s, back, SecondsToSamples(0.085), 0.8);
    // The two halves together run to 0.305 s; this drops the nearly silent rest, and the closing
    // fade hides the cut.
    s.resize(SecondsToSamples(0.24));
    return s;
}

Samples Acid() {
    Noise crackle(18);
    Samples sizzle = NoiseHit(0.6, Band::High, 3000, 4500, 0.5, 0.2, 0.02, 0.25, 19);
    double gain = 1.0;
    for (size_t i = 0; i < sizzle.size(); ++i) {  // random crackle: the level jumps every 6 ms
        // Next gives -1..1, so the held gain lies in 0.3..1.0. The test is true at i = 0, so the
        // initial 1.0 is replaced before use.
        if (i % 265 == 0) gain = 0.3 + 0.7 * (crackle.Next() * 0.5 + 0.5);
        sizzle[i] *= gain;
    }
    Samples bubbles;
    for (int k = 0; k < 4; ++k)
        MixInto(bubbles, Sweep(Wave::Sine, 500 + k * 70, 1300, 0.03, 0.06, 0.025),
                SecondsToSamples(0.04 + k * 0.11), 0.5);
    return Mix({{sizzle, 1.0}, {bubbles, 0.6}});
}

Samples Fire() {
    Samples crackles;
    // The fixed seed puts the crackles at the same irregular moments on each run; where they
    // overlap they add up.
    RandomSource random(20);
    for (int k = 0; k < 9; ++k)
        MixInto(crackles, NoiseHit(0.015, Band::Mid, 3200, 3200, 1, 0.5, 0.0005, 0.003, 60 + k),
                SecondsToSamples(random.Unit() * 0.4), 0.8);
    return Mix(
        {{NoiseHit(0.5, Band::Low, 400, 2200, 0.25, 0.3, 0.03, 0.16, 21), 1.2}, {crackles, 0.7}});
}

// ---- The player.
Samples Damage() {
    // The square layer has a low gain because its strong overtones would otherwise bury the sine
    // thud falling from 210 to 60 Hz.
    return Mix({{Sweep(Wave::Sine, 210, 60, 0.12, 0.25, 0.08), 1.0},
                {NoiseHit(0.15, Band::Low, 2600, 600, 0.1, 0.2, 0.001, 0.04, 22), 0.8},
                {Sweep(Wave::Square, 330, 150, 0.14, 0.2, 0.06, 0.004), 0.22}});
}

Samples PlayerDead() {
    Instrument lead = Pulse(Wave::Square, 0.2, 0.6);
    lead.vibratoDepth = 0.3, lead.vibratoDelay = 0.05, lead.vibratoRate = 7;
    // Steps down a C minor chord: G, E flat, C, G, C. The quick notes close just before the next
    // begins, and the last is held long enough for the vibrato to show.
    Samples fall = PlayNotes(lead, {{79, 0.0, 0.11, 0.8},
                                    {75, 0.12, 0.11, 0.8},
                                    {72, 0.24, 0.11, 0.8},
                                    {67, 0.36, 0.11, 0.8},
                                    {60, 0.5, 0.5, 0.9}});
    return Mix({{fall, 0.5},
                {NoiseHit(0.3, Band::Low, 900, 200, 0.2, 0.2, 0.001, 0.08, 23), 0.6},
                {Sweep(Wave::Sine, 120, 40, 0.3, 0.35, 0.1), 0.6}});
}

Samples Spatter() {
    Samples drips;
    RandomSource random(24);
    for (int k = 0; k < 6; ++k)
        MixInto(drips, Sweep(Wave::Sine, 900 + random.Unit() * 500, 300, 0.03, 0.05, 0.02),
                SecondsToSamples(0.06 + random.Unit() * 0.3), 0.45);
    return Mix({{NoiseHit(0.3, Band::Low, 1500, 400, 0.1, 0.4, 0.001, 0.06, 25), 1.2},
                {Sweep(Wave::Sine, 160, 70, 0.06, 0.15, 0.05), 0.8},
                {drips, 1.0}});
}

// ---- Rewards: rising notes, brighter for rarer events.
Samples Experience() {
    return PlayNotes(Pulse(Wave::Pulse12, 0.05, 0.3),
                     {{83, 0.0, 0.035, 0.7}, {88, 0.04, 0.06, 0.8}});
}

Samples PickaxeUp() {
    Samples run = PlayNotes(Pulse(Wave::Pulse25, 0.08, 0.5), {{72, 0.00, 0.05, 0.7},
                                                              {76, 0.05, 0.05, 0.7},
                                                              {79, 0.10, 0.05, 0.75},
                                                              {84, 0.15, 0.05, 0.8},
                                                              {88, 0.20, 0.05, 0.85},
                                                              {91, 0.25, 0.05, 0.9},
                                                              {96, 0.30, 0.3, 1.0}});
    // Both notes start at 0.3 s, when the run reaches its top C, so they thicken the landing and
    // not the climb.
    Samples chord =
        PlayNotes(Pulse(Wave::Pulse12, 0.3, 0.4), {{84, 0.3, 0.3, 0.6}, {88, 0.3, 0.3, 0.6}});
    return Mix({{run, 0.6}, {chord, 0.35}});
}

Samples ArmourUp() {
    Samples run = PlayNotes(Pulse(Wave::Triangle, 0.1, 0.6), {{67, 0.00, 0.06, 0.8},
                                                              {71, 0.06, 0.06, 0.8},
                                                              {74, 0.12, 0.06, 0.85},
                                                              {79, 0.18, 0.06, 0.9},
                                                              {83, 0.24, 0.06, 0.9},
                                                              {86, 0.30, 0.35, 1.0}});
    Samples clang = PlayNotes(Bell(1.41, 2.0, 0.4), {{79, 0.3, 0.4, 0.9}, {86, 0.3, 0.4, 0.5}});
    Samples buzz = PlayNotes(Pulse(Wave::Square, 0.1, 0.5), {{55, 0.0, 0.3, 0.5}});
    return Mix({{run, 0.6}, {clang, 0.4}, {buzz, 0.15}});
}

Samples Heal() {
    // Gates of 0.25 s or more against steps of 0.07 s let the bells overlap into an E major chord.
    return PlayNotes(
        Bell(2.0, 1.0, 0.3),
        {{88, 0.0, 0.25, 0.8}, {92, 0.07, 0.25, 0.8}, {95, 0.14, 0.3, 0.9}, {100, 0.21, 0.3, 0.6}});
}

Samples Revive() {
    Samples bells = PlayNotes(Bell(3.0, 1.2, 0.6), {{72, 0.00, 0.5, 0.8},
                                                    {79, 0.08, 0.5, 0.8},
                                                    {84, 0.16, 0.5, 0.85},
                                                    {88, 0.24, 0.5, 0.9},
                                                    {91, 0.32, 0.5, 0.9},
                                                    {96, 0.40, 0.6, 1.0}});
    // The slow 0.25 s attack lets the pad swell in behind the bells from 0.2 s instead of striking
    // with them.
    Instrument glow;
    glow.wave = Wave::Sine, glow.attack = 0.25, glow.decay = 0.3, glow.sustain = 0.8,
    glow.release = 0.4;
    glow.vibratoDepth = 0.1;
    Samples pad = PlayNotes(glow, {{84, 0.2, 0.5, 0.6}, {88, 0.2, 0.5, 0.6}, {91, 0.2, 0.5, 0.6}});
    return Mix({{bells, 0.5},
                {pad, 0.3},
                {NoiseHit(0.7, Band::Mid, 800, 6000, 0.5, 0.4, 0.4, 0.1, 26), 0.3}});
}

Samples GetBomb() {
    return PlayNotes(Pulse(Wave::Square, 0.12, 0.4), {{83, 0.0, 0.06, 0.8}, {88, 0.065, 0.2, 0.9}});
}

Samples GetDiamond() {
    Samples run = PlayNotes(Pulse(Wave::Pulse25, 0.06, 0.4), {{76, 0.00, 0.04, 0.7},
                                                              {80, 0.04, 0.04, 0.7},
                                                              {83, 0.08, 0.04, 0.75},
                                                              {88, 0.12, 0.04, 0.8},
                                                              {92, 0.16, 0.04, 0.85},
                                                              {95, 0.20, 0.04, 0.9},
                                                              {100, 0.24, 0.3, 1.0}});
    // The first sparkle falls on the run's last note at 0.24 s; the others follow at 0.1 s steps,
    // ever softer.
    Samples sparkle = PlayNotes(Bell(3.5, 1.5, 0.3), {{100, 0.24, 0.3, 0.7},
                                                      {107, 0.34, 0.3, 0.5},
                                                      {104, 0.44, 0.3, 0.4},
                                                      {112, 0.54, 0.3, 0.3}});
    return Mix({{run, 0.5}, {sparkle, 0.4}});
}

Samples Bomb() {
    Noise crackle(27);
    Samples debris = NoiseHit(1.0, Band::Mid, 2500, 1200, 0.6, 0.3, 0.05, 0.35, 28);
    // Blocks of 700 samples, about 16 ms, come in threes: the first stays at full level, the next
    // two are scaled by 0.15..0.55 with a fresh draw per sample. Samples 0 to 699 are loud, 700 to
    // 2099 quiet, and 2100 starts the next loud block.
    for (size_t i = 0; i < debris.size(); ++i)  // broken into bursts of rubble
        debris[i] *= (static_cast<int>(i / 700) % 3 == 0) ? 1.0 : 0.35 + 0.2 * crackle.Next();
    return Mix({{NoiseHit(1.4, Band::Low, 5000, 140, 0.8, 0.15, 0.001, 0.35, 29), 1.6},
                {Sweep(Wave::Sine, 75, 28, 0.5, 1.0, 0.3), 1.1},
                {debris, 0.35}});
}

Samples Join() {
    return Mix(
        {{PlayNotes(Pulse(Wave::Pulse25, 0.1, 0.5), {{72, 0.0, 0.08, 0.8}, {79, 0.09, 0.2, 0.9}}),
          0.6},
         {PlayNotes(Bell(2.0, 1.0, 0.3), {{91, 0.09, 0.25, 0.5}}), 0.4}});
}

Samples MenuChange() {
    Samples s = Sweep(Wave::Square, 1046, 1046, 1, 0.06, 0.025, 0.001);
    Samples click = Sweep(Wave::Sine, 2093, 2093, 1, 0.03, 0.01, 0.001);
    return Mix({{s, 0.5}, {click, 0.3}});
}

// ---- Jingles and votes.
Samples Mono(const Stereo& s) {
    // Averaging instead of adding means the result cannot exceed the louder of the two channels.
    Samples out(s.left.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5 * (s.left[i] + s.right[i]);
    // End the ringing tail once it has faded below -50 dB, tapering its last quarter second.
    size_t end = out.size();
    while (end > 1 && out[end - 1] < 0.003 && out[end - 1] > -0.003) --end;
    out.resize(end);
    // A result shorter than 0.25 s gives a negative hold time, which SecondsToSamples turns into
    // 0, so the taper then covers all of it.
    TaperAfter(out, static_cast<double>(end) / kSampleRate - 0.25);
    return out;
}

// With loops off, RenderSong keeps the ringing tail for Mono to trim; a looping song would fold it
// back onto the start.
Song Jingle(double tempo, int bars) {
    Song song;
    song.tempo = tempo, song.bars = bars, song.loops = false;
    song.reverbSize = 0.6, song.echoFeedback = 0.2;
    return song;
}

Samples GameOver() {
    Song song = Jingle(100, 2);
    Instrument lead = Pulse(Wave::Pulse25, 0.3, 0.6);
    lead.vibratoDepth = 0.2, lead.release = 0.3;
    Instrument bass = Pulse(Wave::Triangle, 0.3, 0.8);
    song.parts.push_back(
        {lead, ParseMelody("o5 l8 g f e- d e- c < b g | > c1 |", 4), 0.5, 0.0, 0.15, 0.3});
    song.parts.push_back({bass, ParseMelody("o2 l4 c2 < g2 | > c1 |", 4), 0.6, 0.0, 0.0, 0.1});
    // With an empty first list, Then only shifts: the one-bar C minor chord moves by 4 beats and
    // sounds under the long final note in bar two.
    song.parts.push_back({Pulse(Wave::Pulse12, 0.5, 0.5),
                          Then({}, HoldChords("Cm", {0, 1, 2}, 4, 0.5, 4), 4), 0.12, 0.2, 0.0,
                          0.3});
    return Mono(RenderSong(song));
}

Samples GameClear() {
    Song song = Jingle(138, 3);
    Instrument lead = Pulse(Wave::Pulse25, 0.2, 0.7);
    lead.vibratoDepth = 0.15, lead.vibratoDelay = 0.25;
    song.parts.push_back({lead, ParseMelody("o4 l8 c e g > c4 < g > c e | g2 e4 g4 | > c1 |", 4),
                          0.45, 0.0, 0.2, 0.3});
    song.parts.push_back({Pulse(Wave::Pulse12, 0.2, 0.5),
                          ParseMelody("o3 l8 e g > c e4 c e g | b2 g4 b4 | > e1 |", 4), 0.25, -0.2,
                          0.2, 0.3});
    song.parts.push_back({Pulse(Wave::Triangle, 0.2, 0.8),
                          ParseMelody("o3 l4 c c c c | g g g g | c1 |", 4), 0.55, 0.0, 0.0, 0.1});
    Instrument snare;
    snare.voice = Voice::Snare;
    // The grid holds 16 sixteenths, one bar, and plays twice, leaving the third bar to the held
    // final notes.
    song.parts.push_back({snare, Rhythm("x.x.x.x.xxxxx.x.", 2), 0.25, 0.0, 0.0, 0.2});
    return Mono(RenderSong(song));
}

Samples VoteOpen() {
    return PlayNotes(Bell(2.0, 1.4, 0.5), {{88, 0.0, 0.3, 0.9}, {84, 0.3, 0.5, 0.9}});
}

Samples VoteYes() {
    return PlayNotes(Pulse(Wave::Pulse25, 0.05, 0.4),
                     {{88, 0.0, 0.04, 0.8}, {93, 0.045, 0.07, 0.9}});
}

Samples VoteNo() {
    // Falls a whole step through a 1500 Hz cutoff, where VoteYes rises a fourth with the brighter
    // 6000 Hz that Pulse sets.
    Instrument buzz = Pulse(Wave::Square, 0.1, 0.6);
    buzz.cutoff = 1500, buzz.detuneCents = 30;
    return PlayNotes(buzz, {{57, 0.0, 0.07, 0.8}, {55, 0.075, 0.08, 0.8}});
}

Samples VoteAccepted() {
    return Mix({{PlayNotes(Pulse(Wave::Pulse25, 0.1, 0.5), {{72, 0.0, 0.08, 0.8},
                                                            {76, 0.09, 0.08, 0.8},
                                                            {79, 0.18, 0.08, 0.85},
                                                            {84, 0.27, 0.3, 0.9}}),
                 0.55},
                {PlayNotes(Bell(2.0, 1.0, 0.4), {{96, 0.27, 0.3, 0.6}}), 0.3}});
}

Samples VoteRejected() {
    Instrument buzz = Pulse(Wave::Square, 0.15, 0.6);
    buzz.cutoff = 1800, buzz.detuneCents = 25;
    return PlayNotes(buzz, {{64, 0.0, 0.18, 0.8}, {60, 0.2, 0.35, 0.8}});
}

// The rows of kRecipes fill these fields by position, so their order must match; a row without the
// last value gets kEdgeFadeOut.
struct EffectRecipe {
    const char* stem;
    std::function<Samples()> synthesize;
    // Given as a negative number: -3 becomes a gain of about 0.71.
    double peakDecibels;  // the finished sound's peak, below full scale
    double fadeOutSeconds = kEdgeFadeOut;
};
// The row order is the order of the returned list, and an effect without a row is not produced.
const EffectRecipe kRecipes[] = {
    {kSeMineDirt, MineDirt, -3, 0.06},  // its rumble still sounds at the end
    {kSeMineStone, MineStone, -3},
    {kSeMineGlass, MineGlass, -3},
    {kSeSplash, Splash, -2},
    {kSeSwing, Swing, -4},
    {kSeExperience, Experience, -5},
    {kSePickaxeUp, PickaxeUp, -2},
    {kSeArmourUp, ArmourUp, -2},
    {kSeHeal, Heal, -4},
    {kSeDamage, Damage, -2},
    {kSeAcid, Acid, -3},
    {kSeFire, Fire, -1},  // lava's warning: it must cut through the music
    {kSePlayerDead, PlayerDead, -2},
    {kSeSpatter, Spatter, -2},
    {kSeRevive, Revive, -2},
    {kSeGetBomb, GetBomb, -3},
    {kSeGetDiamond, GetDiamond, -2},
    {kSeBomb, Bomb, -1.5},
    {kSeJoin, Join, -3},
    {kSeMenuChange, MenuChange, -4},
    {kSeGameOver, GameOver, -2},
    {kSeGameClear, GameClear, -2},
    {kSeVoteOpen, VoteOpen, -3},
    {kSeVoteYes, VoteYes, -4},
    {kSeVoteNo, VoteNo, -4},
    {kSeVoteAccepted, VoteAccepted, -3},
    {kSeVoteRejected, VoteRejected, -3},
};
}  // namespace

std::vector<NamedSound> SynthesizeSoundEffects() {
    std::vector<NamedSound> sounds;
    for (const EffectRecipe& recipe : kRecipes) {
        Samples s = recipe.synthesize();
        // The order matters: with the offset removed first, the fade can bring both ends down to
        // zero, and normalising comes last because the two steps before it change the peak.
        // Scaling leaves the zeros at the ends untouched.
        BlockDc(s, kDcCutoffHz);
        FadeEdges(s, kEdgeFadeIn, recipe.fadeOutSeconds);
        NormalizePeak(s, DecibelsToGain(recipe.peakDecibels));
        sounds.push_back({recipe.stem, std::move(s)});
    }
    return sounds;
}
