#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tools/asset_generator/random_source.h"
// Synthesis primitives shared by the sound effects and the music: oscillators with softened
// edges, filters, envelopes and a noise source. Everything runs in doubles at one sample rate.

inline constexpr int kSampleRate = 44100;
using Samples = std::vector<double>;

inline size_t SecondsToSamples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kSampleRate + 0.5);
}

enum class Wave { Sine, Triangle, Square, Pulse25, Pulse12, Saw };

// A phase accumulator that plays any wave; the steep edges of square, pulse and saw waves are
// rounded off (PolyBLEP) so high notes do not alias into harsh tones.
class Oscillator {
  public:
    explicit Oscillator(double startPhase = 0.0) : phase(startPhase) {}
    double Next(Wave wave, double frequency);

  private:
    double phase;
};

// State-variable filter: low, band and high pass outputs from one structure.
class StateVariableFilter {
  public:
    struct Output {
        double low;
        double band;
        double high;
    };
    // cutoff in hertz (kept below a sixth of the sample rate for stability), resonance 0..1.
    Output Process(double input, double cutoff, double resonance);

  private:
    double low = 0, band = 0;
    double lastCutoff = -1, coefficient = 0;
};

// One-pole smoothing filter.
class OnePole {
  public:
    double Lowpass(double input, double cutoff);
    double Highpass(double input, double cutoff);

  private:
    double state = 0;
    double lastCutoff = -1, coefficient = 0;
};

// A piecewise-linear curve over time: (time in seconds, value) points in time order; holds the
// first value before and the last value after.
class Curve {
  public:
    struct Point {
        double time;
        double value;
    };
    Curve(std::initializer_list<Point> points) : points(points) {}
    double At(double time) const;
    double End() const { return points.empty() ? 0.0 : points.back().time; }

  private:
    std::vector<Point> points;
};

// White noise in -1..1 from a seeded generator.
class Noise {
  public:
    explicit Noise(uint64_t seed) : random(seed) {}
    double Next() { return random.Signed(); }

  private:
    RandomSource random;
};

// Multiplies the first and last milliseconds by a ramp, so a sound starts and ends at silence.
void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);
// Subtracts the average, so the samples swing evenly about zero (a loop stays seamless).
void RemoveMean(Samples& samples);
// A first-order high-pass below hearing (cutoffHz): takes away a lasting offset that a decaying
// sound builds up, without the step a plain subtraction would leave in its tail.
void BlockDc(Samples& samples, double cutoffHz);
// Scales so the largest magnitude equals peak (no change to silence).
void NormalizePeak(Samples& samples, double peak);
double PeakOf(const Samples& samples);
// Adds source into target starting at offset, scaled by gain (target grows as needed).
void MixInto(Samples& target, const Samples& source, size_t offset, double gain);
