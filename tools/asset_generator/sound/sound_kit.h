#pragma once
#include <cstdint>
#include <initializer_list>

#include "tools/asset_generator/sound/instruments.h"
#include "tools/asset_generator/sound/synth.h"
// Ready-made gestures the sound effects are assembled from.

// A tone gliding (exponentially) from f0 to f1 over glide seconds, with a short attack and an
// exponential decay to 1/e over decay seconds; seconds long in all.
Samples Sweep(Wave wave, double f0, double f1, double glide, double seconds, double decay,
              double attack = 0.002);

enum class Band { Low, Mid, High };
// Filtered noise: the cut-off glides from cutoffFrom to cutoffTo over glide seconds; the level
// rises over attack and falls to 1/e over decay.
Samples NoiseHit(double seconds, Band band, double cutoffFrom, double cutoffTo, double glide,
                 double resonance, double attack, double decay, uint64_t seed);

struct Partial {
    double frequency;
    double amplitude;
    double decay;
};
// Struck-metal or glass ring: decaying sine partials.
Samples Ring(std::initializer_list<Partial> partials, double seconds);

struct ScoreNote {
    double note;   // MIDI number
    double start;  // seconds
    double gate;   // seconds
    double velocity;
};
// Notes played on one instrument.
Samples PlayNotes(const Instrument& instrument, std::initializer_list<ScoreNote> notes);

// Scales by an envelope that is 1 up to holdSeconds and then falls linearly to 0 at the end.
void TaperAfter(Samples& samples, double holdSeconds);
