/*
 * Renders oscillators, noise and instrument notes into mono buffers for callers to layer; the
 * functions return a new buffer, apart from TaperAfter, which works in place.
 */
#include "tools/asset_generator/sound/sound_kit.h"

#include "tools/asset_generator/exact_math.h"

Samples Sweep(Wave wave, double f0, double f1, double glide, double seconds, double decay,
              double attack) {
    Samples out(SecondsToSamples(seconds));
    Oscillator osc;
    double octaves = LogTwo(f1 / f0), level = 1.0, fall = DecayFactor(decay);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Gliding in octaves gives equal pitch steps in equal times: halfway from 75 to 28 Hz it
        // is at about 46 Hz. Both frequencies must be positive and glide non-zero.
        double f = f0 * ExpTwo(octaves * Clamp(t / glide, 0.0, 1.0));
        double rise = t < attack ? t / attack : 1.0;
        out[i] = osc.Next(wave, f) * level * rise;
        level *= fall;
    }
    return out;
}

Samples NoiseHit(double seconds, Band band, double cutoffFrom, double cutoffTo, double glide,
                 double resonance, double attack, double decay, uint64_t seed) {
    Samples out(SecondsToSamples(seconds));
    Noise noise(seed);
    StateVariableFilter filter;
    double octaves = LogTwo(cutoffTo / cutoffFrom), level = 1.0, fall = DecayFactor(decay);
    double cutoff = cutoffFrom;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The cutoff moves only every 16 samples, so the filter can reuse its coefficient in
        // between.
        if (i % 16 == 0) cutoff = cutoffFrom * ExpTwo(octaves * Clamp(t / glide, 0.0, 1.0));
        StateVariableFilter::Output o = filter.Process(noise.Next(), cutoff, resonance);
        double v = band == Band::Low ? o.low : (band == Band::Mid ? o.band : o.high);
        double rise = t < attack ? t / attack : 1.0;
        out[i] = v * level * rise;
        // Unlike in Sweep, the decay waits until the attack is over, so a slow rise still reaches
        // full level.
        if (t >= attack) level *= fall;
    }
    return out;
}

Samples Ring(std::initializer_list<Partial> partials, double seconds) {
    Samples out(SecondsToSamples(seconds));
    for (const Partial& p : partials) {
        double phase = 0, level = p.amplitude, fall = DecayFactor(p.decay);
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] += SineTurns(phase) * level;
            phase += p.frequency / kSampleRate;
            // Keeping the phase within 0..1 preserves its precision over a long sound.
            phase -= FloorOf(phase);
            level *= fall;
        }
    }
    return out;
}

Samples PlayNotes(const Instrument& instrument, std::initializer_list<ScoreNote> notes) {
    Samples out;
    // Counting up gives the notes different seeds that repeat on each run.
    uint64_t seed = 1;
    for (const ScoreNote& n : notes)
        MixInto(out, RenderNote(instrument, n.note, n.gate, n.velocity, seed++),
                SecondsToSamples(n.start), 1.0);
    return out;
}

void TaperAfter(Samples& samples, double holdSeconds) {
    size_t hold = SecondsToSamples(holdSeconds);
    // Also keeps the unsigned subtraction below from wrapping round.
    if (hold >= samples.size()) return;
    double span = static_cast<double>(samples.size() - hold);
    for (size_t i = hold; i < samples.size(); ++i) samples[i] *= 1.0 - (i - hold) / span;
}
