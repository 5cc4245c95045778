#pragma once
#include <cstdint>

#include "tools/asset_generator/sound/synth.h"
// Instruments: how one note sounds. A tone voice covers leads, basses and pads (oscillators,
// envelope, filter, vibrato, pitch slide); the others are a plucked string, an FM bell and the
// drum kit.

enum class Voice { Tone, Pluck, Bell, Kick, Snare, Hat, Tom, Rim };

struct Instrument {
    Voice voice = Voice::Tone;
    Wave wave = Wave::Square;
    // Envelope: attack and decay in seconds, sustain level, release in seconds after the gate.
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.08;
    double detuneCents = 0;  // a second oscillator this far sharp (0 = one oscillator)
    double vibratoDepth = 0, vibratoRate = 5.0, vibratoDelay = 0.2;  // semitones, Hz, seconds
    double cutoff = 0;       // low-pass cut-off in Hz (0 = open)
    double cutoffSweep = 0;  // extra cut-off at the note's start, fading over the decay
    double resonance = 0.2;
    double fmRatio = 3.5, fmIndex = 2.0;  // bell: modulator ratio and starting depth
    double slide = 0;  // semitones above the note at its start, sliding down over decay
    double gain = 1.0;
};

// Exponential fall to 1/e over seconds, as a per-sample factor.
double DecayFactor(double seconds);

// Renders one note of gateSeconds (plus the release) at velocity 0..1. note is a MIDI number;
// seed makes noise and plucks differ from note to note yet repeat from run to run.
Samples RenderNote(const Instrument& instrument, double note, double gateSeconds, double velocity,
                   uint64_t seed);
