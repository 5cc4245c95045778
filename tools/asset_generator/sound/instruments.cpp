/*
 * Turns one note of an instrument into a buffer of samples. RenderNote picks the synthesis routine
 * by voice: oscillators with a filter, a plucked delay line, an FM pair, or one shared drum
 * routine for the remaining voices. The pitched routines size their buffer to the gate plus the
 * release, while drums have lengths of their own and ignore the gate. Each routine applies
 * velocity and gain itself, and RenderNote then fades the edges of whatever comes back.
 * Oscillators, filters and noise are local to a call, so one note leaves nothing behind for the
 * next.
 */
#include "tools/asset_generator/sound/instruments.h"

#include "tools/asset_generator/exact_math.h"

// After n multiplications the product is Exp(-n / (seconds * kSampleRate)), which reaches 1/e at n
// = seconds * kSampleRate. seconds must be above zero.
double DecayFactor(double seconds) {
    return Exp(-1.0 / (seconds * kSampleRate));
}

namespace {
// With attack 0.005, decay 0.1 and sustain 0.7, the level at 0.055 s is 1 - 0.3 * 0.05 / 0.1 =
// 0.85. An attack or decay of zero skips its branch, so neither is ever a zero divisor.
double AdsrLevel(const Instrument& in, double t, double gate) {
    auto held = [&](double time) {
        if (time < in.attack) return time / in.attack;
        if (time < in.attack + in.decay)
            return 1.0 - (1.0 - in.sustain) * (time - in.attack) / in.decay;
        return in.sustain;
    };
    if (t < gate) return held(t);
    double after = t - gate;
    // The release falls in a straight line from the level reached at the gate, not from sustain,
    // so a note let go during its attack does not jump. A zero release returns 0 before the
    // division.
    return after >= in.release ? 0.0 : held(gate) * (1.0 - after / in.release);
}

Samples Tone(const Instrument& in, double note, double gate, double velocity) {
    Samples out(SecondsToSamples(gate + in.release));
    Oscillator a, b(0.37);
    StateVariableFilter filter;
    // There are 1200 cents in an octave, so 9 cents give a ratio of about 1.0052.
    double detune = ExpTwo(in.detuneCents / 1200.0);
    // Without slide or vibrato the frequency is worked out once, before the loop, instead of for
    // every sample.
    const bool bends = in.slide != 0 || in.vibratoDepth > 0;
    double f = NoteFrequency(note), cutoff = in.cutoff + in.cutoffSweep;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        if (bends) {
            double pitch = note;
            if (in.slide != 0) pitch += in.slide * Clamp(1.0 - t / in.decay, 0.0, 1.0);
            // The vibrato starts only after its delay and grows to full depth over a quarter of a
            // second, so the pitch does not lurch.
            if (in.vibratoDepth > 0 && t > in.vibratoDelay)
                pitch += in.vibratoDepth * SineTurns((t - in.vibratoDelay) * in.vibratoRate) *
                         Clamp((t - in.vibratoDelay) * 4.0, 0.0, 1.0);
            f = NoteFrequency(pitch);
        }
        double v = a.Next(in.wave, f);
        // Averaging the two oscillators keeps the level in the range of a single one.
        if (in.detuneCents != 0) v = 0.5 * (v + b.Next(in.wave, f * detune));
        if (in.cutoff > 0) {
            if (in.cutoffSweep != 0 && i % 32 == 0)  // the sweep moves slowly; step it
                cutoff = in.cutoff + in.cutoffSweep * Clamp(1.0 - t / in.decay, 0.0, 1.0);
            v = filter.Process(v, cutoff, in.resonance).low;
        }
        out[i] = v * AdsrLevel(in, t, gate) * velocity * in.gain;
    }
    return out;
}

// Karplus-Strong: a burst of noise circulating in a delay line one period long, softened a
// little on every pass.
Samples Pluck(const Instrument& in, double note, double gate, double velocity, uint64_t seed) {
    Samples out(SecondsToSamples(gate + in.release));
    // The delay line holds whole samples, so the period is rounded and high notes land slightly
    // off pitch. At least two cells are needed for the averaging below to have a neighbour.
    size_t period = static_cast<size_t>(kSampleRate / NoteFrequency(note) + 0.5);
    if (period < 2) period = 2;
    Noise noise(seed);
    Samples line(period);
    OnePole soften;
    for (double& s : line) s = soften.Lowpass(noise.Next(), in.cutoff > 0 ? in.cutoff : 6000.0);
    // Here sustain is the gain of one trip round the line, not an envelope level: 0.994 gives
    // 0.497 times the sum of two samples, their average times 0.994.
    double damping = 0.5 * (in.sustain > 0 ? in.sustain : 0.996);
    size_t at = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double current = line[at];
        size_t next = at + 1 == period ? 0 : at + 1;
        // current is sounding now and line[next] sounds one sample later, also across the wrap,
        // because slot 0 was already refilled for the coming pass.
        line[at] = (current + line[next]) * damping;
        at = next;
        double release = t < gate ? 1.0 : Clamp(1.0 - (t - gate) / in.release, 0.0, 1.0);
        out[i] = current * release * velocity * in.gain;
    }
    return out;
}

// Two-operator FM: a sine carrier whose phase a decaying modulator bends, for bells and chimes.
Samples Bell(const Instrument& in, double note, double gate, double velocity) {
    Samples out(SecondsToSamples(gate + in.release));
    double f = NoteFrequency(note);
    double carrier = 0, modulator = 0;
    double amplitude = 1.0, index = in.fmIndex;
    // The modulation depth dies 2.5 times as fast as the loudness, so the strike is bright and the
    // ring turns towards a plain sine.
    double ampFall = DecayFactor(in.decay), indexFall = DecayFactor(in.decay * 0.4);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double attack = t < in.attack ? t / in.attack : 1.0;
        double release = t < gate ? 1.0 : Clamp(1.0 - (t - gate) / in.release, 0.0, 1.0);
        // Phases are counted in turns while the index is in radians, hence the division by kTwoPi.
        out[i] = SineTurns(carrier + index * SineTurns(modulator) / kTwoPi) * amplitude * attack *
                 release * velocity * in.gain;
        carrier += f / kSampleRate;
        modulator += f * in.fmRatio / kSampleRate;
        // Dropping whole turns leaves the sine unchanged and keeps the phase small enough to stay
        // precise on long notes.
        carrier -= FloorOf(carrier);
        modulator -= FloorOf(modulator);
        amplitude *= ampFall;
        index *= indexFall;
    }
    return out;
}

Samples Drum(const Instrument& in, double note, double velocity, uint64_t seed) {
    Noise noise(seed);
    StateVariableFilter filter;
    double length = 0;
    switch (in.voice) {
        case Voice::Kick:
            length = 0.35;
            break;
        case Voice::Snare:
            length = 0.22;
            break;
        case Voice::Hat:
            // A decay of 0.025 gives 0.11 s, by which time the noise is down to about one percent.
            length = in.decay * 4 + 0.01;
            break;
        case Voice::Tom:
            length = 0.45;
            break;
        default:
            length = 0.06;
            break;
    }
    Samples out(SecondsToSamples(length));
    double phase = 0, amp = 1.0, noiseAmp = 1.0;
    double toneFall =
        DecayFactor(in.voice == Voice::Kick ? 0.12 : (in.voice == Voice::Tom ? 0.16 : 0.05));
    double noiseFall =
        DecayFactor(in.voice == Voice::Hat ? in.decay : (in.voice == Voice::Rim ? 0.008 : 0.05));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        switch (in.voice) {
            case Voice::Kick: {
                // The pitch drops from 155 Hz towards 45 Hz and is near 85 Hz after 0.03 s; the
                // first 4 ms carry noise as the click of the beater.
                double f = 45.0 + 110.0 * Exp(-t / 0.03);
                v = SineTurns(phase) * amp + (t < 0.004 ? noise.Next() * 0.3 : 0.0);
                phase += f / kSampleRate;
                break;
            }
            case Voice::Snare: {
                v = SineTurns(phase) * amp * 0.5 +
                    filter.Process(noise.Next(), 4000.0, 0.1).band * noiseAmp * 1.4;
                phase += 185.0 / kSampleRate;
                break;
            }
            case Voice::Hat:
                v = filter.Process(noise.Next(), 7000.0, 0.2).high * noiseAmp;
                break;
            case Voice::Tom: {
                // Only the tom reads note. It starts at one and a half times that frequency and
                // settles onto it.
                double f = NoteFrequency(note) * (1.0 + 0.5 * Exp(-t / 0.04));
                v = SineTurns(phase) * amp;
                phase += f / kSampleRate;
                break;
            }
            default:  // rim: a short knock
                v = filter.Process(noise.Next(), 1800.0, 0.6).band * noiseAmp +
                    SineTurns(phase) * amp * 0.3;
                phase += 820.0 / kSampleRate;
                break;
        }
        phase -= FloorOf(phase);
        amp *= toneFall;
        noiseAmp *= noiseFall;
        out[i] = v * velocity * in.gain;
    }
    // The fixed lengths cut some voices before they are silent: the kick still has about five
    // percent of its level at 0.35 s.
    FadeEdges(out, 0.0, 0.005);
    return out;
}
}  // namespace

Samples RenderNote(const Instrument& instrument, double note, double gateSeconds, double velocity,
                   uint64_t seed) {
    Samples out;
    switch (instrument.voice) {
        case Voice::Tone:
            out = Tone(instrument, note, gateSeconds, velocity);
            break;
        case Voice::Pluck:
            out = Pluck(instrument, note, gateSeconds, velocity, seed);
            break;
        case Voice::Bell:
            out = Bell(instrument, note, gateSeconds, velocity);
            break;
        default:
            out = Drum(instrument, note, velocity, seed);
            break;
    }
    FadeEdges(out, 0.001, 0.004);  // no clicks where a note starts or stops
    return out;
}
