/*
 * Generates and shapes audio sample by sample with phase-driven oscillators, recursive filters, a
 * breakpoint curve and in-place operations on whole buffers. Oscillators and filters carry state
 * between calls, so a sound needs its own object and must be processed in order. The filters
 * recompute their coefficient only when the cutoff changes.
 */
#include "tools/asset_generator/sound/synth.h"

#include "tools/asset_generator/exact_math.h"

namespace {
// Correction near a step of the naive waveform: t is the phase, dt the phase increment.
double PolyBlep(double t, double dt) {
    // For a step from -1 to 1 this adds -1 right at the edge and nearly 1 just before it, so both
    // sides meet near 0; beyond one increment it adds nothing.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double PulseWave(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    // Moves the falling edge to phase 0 so the same correction fits it: phase 0.1 with duty 0.25
    // becomes 0.85.
    double shifted = phase - duty;
    if (shifted < 0) shifted += 1.0;
    v -= PolyBlep(shifted, dt);
    return v;
}
}  // namespace

double Oscillator::Next(Wave wave, double frequency) {
    double dt = frequency / kSampleRate;
    double v = 0;
    switch (wave) {
        case Wave::Sine:
            v = SineTurns(phase);
            break;
        case Wave::Triangle:
            v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
            break;
        case Wave::Square:
            v = PulseWave(phase, dt, 0.5);
            break;
        case Wave::Pulse25:
            v = PulseWave(phase, dt, 0.25);
            break;
        case Wave::Pulse12:
            v = PulseWave(phase, dt, 0.125);
            break;
        case Wave::Saw:
            v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
    }
    // Advancing after reading makes the first sample use the start phase, and a changing frequency
    // bends the pitch without a jump.
    phase += dt;
    if (phase >= 1.0) phase -= FloorOf(phase);
    return v;
}

StateVariableFilter::Output StateVariableFilter::Process(double input, double cutoff,
                                                         double resonance) {
    if (cutoff != lastCutoff) {
        lastCutoff = cutoff;
        // Equals 2 sin(pi * cutoff / rate); the upper limit of 7350 Hz gives 1.
        coefficient = 2.0 * SineTurns(Clamp(cutoff, 10.0, kSampleRate / 6.0) / (2.0 * kSampleRate));
    }
    double damping = 2.0 * (1.0 - Clamp(resonance, 0.0, 0.97));
    double high = input - low - damping * band;
    band += coefficient * high;
    low += coefficient * band;
    return {low, band, high};
}

double OnePole::Lowpass(double input, double cutoff) {
    if (cutoff != lastCutoff) {
        lastCutoff = cutoff;
        coefficient = 1.0 - Exp(-kTwoPi * cutoff / kSampleRate);
    }
    state += coefficient * (input - state);
    return state;
}

double OnePole::Highpass(double input, double cutoff) {
    // Advances the same state as Lowpass, so use an object for only one of the two.
    return input - Lowpass(input, cutoff);
}

double Curve::At(double time) const {
    if (points.empty()) return 0.0;
    if (time <= points.front().time) return points.front().value;
    // Two points at the same time make a jump: no time falls between them, so the division does
    // not meet zero.
    for (size_t i = 1; i < points.size(); ++i)
        if (time < points[i].time) {
            const Point& a = points[i - 1];
            const Point& b = points[i];
            return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
        }
    return points.back().value;
}

void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
    size_t in = SecondsToSamples(fadeInSeconds), out = SecondsToSamples(fadeOutSeconds);
    size_t n = samples.size();
    // In a sound shorter than the fades the two ramps overlap; a fade of zero samples skips its
    // loop and so its division.
    for (size_t i = 0; i < in && i < n; ++i) samples[i] *= static_cast<double>(i) / in;
    for (size_t i = 0; i < out && i < n; ++i) samples[n - 1 - i] *= static_cast<double>(i) / out;
}

void RemoveMean(Samples& samples) {
    if (samples.empty()) return;
    double sum = 0;
    for (double s : samples) sum += s;
    const double mean = sum / static_cast<double>(samples.size());
    for (double& s : samples) s -= mean;
}

void BlockDc(Samples& samples, double cutoffHz) {
    // At 15 Hz this is about 0.9979, so a constant offset fades to 1/e in some 470 samples, about
    // 11 ms.
    const double keep = 1.0 - 2.0 * kPi * cutoffHz / kSampleRate;
    double previousIn = 0, previousOut = 0;
    for (double& s : samples) {
        const double out = s - previousIn + keep * previousOut;
        previousIn = s;
        previousOut = out;
        s = out;
    }
}

double PeakOf(const Samples& samples) {
    double peak = 0;
    for (double s : samples) peak = s > peak ? s : (-s > peak ? -s : peak);
    return peak;
}

void NormalizePeak(Samples& samples, double peak) {
    double current = PeakOf(samples);
    if (current <= 0) return;
    for (double& s : samples) s *= peak / current;
}

void MixInto(Samples& target, const Samples& source, size_t offset, double gain) {
    // The target never shrinks, and the gap before a late source is filled with zeros.
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0);
    for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}
