/*
 * Turns text into timed notes and timed notes into a finished stereo track. ParseMelody,
 * PlayChords, HoldChords and Rhythm each produce a NoteList counted in beats, and Then joins such
 * lists. RenderSong converts beats to samples, renders each note and adds it to a dry stereo mix
 * and to two mono effect sends. The sends then run through echo and reverb, a looping song has its
 * tail folded onto its start, and the result is brought to a set loudness. Malformed text throws
 * std::runtime_error, so a mistake in a song stops the run instead of sounding wrong.
 */
#include "tools/asset_generator/sound/sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/asset_generator/exact_math.h"

namespace {
// Ignores case and returns -1 for anything that is not a note letter, which callers use as a test.
int SemitoneOf(char letter) {
    static const std::map<char, int> kSemitones = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                                   {'g', 7}, {'a', 9}, {'b', 11}};
    auto it = kSemitones.find(static_cast<char>(std::tolower(letter)));
    return it == kSemitones.end() ? -1 : it->second;
}

// Recursive reader for the melody language. Octave, default length, velocity and beat are carried
// along from symbol to symbol, through bar lines and repeats alike. It keeps a reference to the
// text, so the string must outlive the reader.
class MelodyReader {
  public:
    MelodyReader(const std::string& text, int beatsPerBar) : text(text), beatsPerBar(beatsPerBar) {}

    NoteList Read() {
        NoteList notes;
        ReadUntil(notes, '\0');
        return notes;
    }

  private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("melody: " + why + " at character " + std::to_string(at) +
                                 " of \"" + text.substr(0, 60) + "...\"");
    }
    bool More() const { return at < text.size(); }
    char Peek() const { return More() ? text[at] : '\0'; }
    // The fallback lets each caller tell a missing number from a given one, or supply a default
    // such as two passes for a repeat.
    int Number(int fallback) {
        if (!More() || !std::isdigit(static_cast<unsigned char>(Peek()))) return fallback;
        int n = 0;
        while (More() && std::isdigit(static_cast<unsigned char>(Peek())))
            n = n * 10 + (text[at++] - '0');
        return n;
    }
    // A length in beats: a note value and dots, else the default.
    double Length() {
        // A quarter is one beat, so 4. is 1 + 0.5 = 1.5 beats and 2.. is 2 + 1 + 0.5 = 3.5. Dots
        // without a number lengthen the default.
        int value = Number(0);
        double beats = value > 0 ? 4.0 / value : defaultLength;
        double dot = beats / 2;
        while (Peek() == '.') {
            ++at;
            beats += dot;
            dot /= 2;
        }
        return beats;
    }

    // Stops in front of the end mark without consuming it, so the caller of a nested read can step
    // over the bracket. At the top level the mark is '\0' and reading runs to the end of the text.
    void ReadUntil(NoteList& notes, char end) {
        while (More()) {
            char c = text[at];
            if (c == end) return;
            ++at;
            if (std::isspace(static_cast<unsigned char>(c))) continue;
            // Note letters are tried first, so a command can never use a to g.
            int semitone = SemitoneOf(c);
            if (semitone >= 0) {
                if (Peek() == '+' || Peek() == '#')
                    ++semitone, ++at;
                else if (Peek() == '-')
                    --semitone, ++at;
                double length = Length();
                // MIDI numbering: octave 4 puts c at 12 * 5 = 60 and a at 69. A flat on c gives
                // 59, the b below, with no special case.
                notes.push_back(
                    {beat, length, static_cast<double>(12 * (octave + 1) + semitone), velocity});
                beat += length;
            } else if (c == 'r') {
                beat += Length();
            } else if (c == '^') {
                if (notes.empty()) Fail("^ without a note");
                double length = Length();
                // Lengthens the last note instead of striking it again, and moves the beat on so
                // that bar checks still add up.
                notes.back().length += length;
                beat += length;
            } else if (c == 'o') {
                octave = Number(-100);
                if (octave < 0 || octave > 8) Fail("bad octave");
            } else if (c == '>') {
                ++octave;
            } else if (c == '<') {
                --octave;
            } else if (c == 'l') {
                double saved = defaultLength;
                // The default becomes a whole note first, so l8 gives half a beat, l4. gives 1.5,
                // and a bare l gives four.
                defaultLength = 4.0;
                defaultLength = Length();
                if (defaultLength <= 0) defaultLength = saved;
            } else if (c == 'v') {
                // The scale runs from 0 to 15, so v12 equals the starting velocity of 0.8. A
                // missing number yields a negative value and fails the check.
                velocity = Number(-1) / 15.0;
                if (velocity < 0 || velocity > 1) Fail("bad velocity");
            } else if (c == '|') {
                // Only the position in the bar is tested: at beat 7.5 with four to a bar it is
                // 3.5, which fails. Lengths such as a third of a beat do not add up exactly, so a
                // beat a hair before or after the line is accepted.
                double inBar = beat - FloorOf(beat / beatsPerBar) * beatsPerBar;
                if (inBar > 1e-9 && beatsPerBar - inBar > 1e-9) Fail("bar does not add up");
            } else if (c == '[') {
                size_t from = notes.size();
                double start = beat;
                ReadUntil(notes, ']');
                if (Peek() != ']') Fail("unclosed [");
                ++at;
                int times = Number(2);
                // The nested read has already added the first pass. The notes are copied out
                // because push_back may move the vector's storage while they are being repeated.
                NoteList body(notes.begin() + static_cast<long>(from), notes.end());
                // Measured by the beat and not by the notes, so rests inside the brackets are
                // repeated too. A body of two beats played three times puts copies at +2 and +4
                // and ends at +6.
                double span = beat - start;
                for (int k = 1; k < times; ++k)
                    for (NoteEvent e : body) {
                        e.beat += span * k;
                        notes.push_back(e);
                    }
                beat = start + span * times;
            } else {
                Fail(std::string("unknown symbol '") + c + "'");
            }
        }
        if (end != '\0') Fail("missing ]");
    }

    const std::string& text;
    int beatsPerBar;
    size_t at = 0;
    double beat = 0;
    int octave = 4;
    double defaultLength = 1.0;
    double velocity = 0.8;
};

struct Chord {
    int root;                // semitone 0..11
    std::vector<int> tones;  // semitones above the root, in order of the pattern's digits
    double beats;
};

std::vector<Chord> ReadChart(const std::string& chart, int beatsPerBar) {
    // Each quality lists six tones because the pattern digits 0 to 5 index it without a further
    // check. A shorter row would be read past its end.
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7, 12, 16, 19}},     {"m", {0, 3, 7, 12, 15, 19}},
        {"7", {0, 4, 7, 10, 12, 16}},    {"m7", {0, 3, 7, 10, 12, 15}},
        {"maj7", {0, 4, 7, 11, 12, 16}}, {"sus4", {0, 5, 7, 12, 17, 19}},
        {"sus2", {0, 2, 7, 12, 14, 19}}, {"dim", {0, 3, 6, 12, 15, 18}},
        {"add9", {0, 4, 7, 14, 12, 16}}, {"madd9", {0, 3, 7, 14, 12, 15}},
        {"5", {0, 7, 12, 19, 24, 31}}};
    std::vector<Chord> chords;
    size_t at = 0;
    while (at < chart.size()) {
        if (std::isspace(static_cast<unsigned char>(chart[at]))) {
            ++at;
            continue;
        }
        size_t end = chart.find(' ', at);
        std::string word =
            chart.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? chart.size() : end;
        // The root must be a capital, which leaves a lower-case b after it free to mean flat. In
        // Bb7:2 the root is 11 - 1 = 10, the quality 7 and the length two beats.
        int root = SemitoneOf(word[0]);
        if (root < 0 || !std::isupper(static_cast<unsigned char>(word[0])))
            throw std::runtime_error("chord chart: bad chord " + word);
        size_t q = 1;
        if (q < word.size() && (word[q] == '#' || word[q] == 'b'))
            root += word[q++] == '#' ? 1 : -1;
        size_t colon = word.find(':');
        std::string quality =
            word.substr(q, colon == std::string::npos ? std::string::npos : colon - q);
        auto it = kQualities.find(quality);
        if (it == kQualities.end()) throw std::runtime_error("chord chart: bad quality in " + word);
        double beats = colon == std::string::npos ? beatsPerBar : std::stod(word.substr(colon + 1));
        // Adding 12 before the remainder keeps the root in 0..11: Cb comes out as 11 and B# as 0.
        chords.push_back({(root + 12) % 12, it->second, beats});
    }
    return chords;
}

// Comb filter with a softened feedback path, the building block of the reverb.
class Comb {
  public:
    explicit Comb(size_t length) : line(length, 0.0) {}
    // The old sample is read before its cell is overwritten, so input returns one line length
    // later. store is a running average of what comes out, which makes each round duller as well
    // as quieter; feedback has to stay below 1 for the sound to die away.
    double Process(double input, double feedback, double damping) {
        double out = line[at];
        store = out * (1.0 - damping) + store * damping;
        line[at] = input + store * feedback;
        at = at + 1 == line.size() ? 0 : at + 1;
        return out;
    }

  private:
    Samples line;
    size_t at = 0;
    double store = 0;
};

class Allpass {
  public:
    explicit Allpass(size_t length) : line(length, 0.0) {}
    // Thickens the comb echoes. A single 1 comes out at once as -1, then as 1, 0.5, 0.25 and so
    // on, one line length apart.
    double Process(double input) {
        double buffered = line[at];
        line[at] = input + buffered * 0.5;
        at = at + 1 == line.size() ? 0 : at + 1;
        return buffered - input;
    }

  private:
    Samples line;
    size_t at = 0;
};

// A small plate-like reverb: eight combs in parallel, two allpasses in series.
class Reverb {
  public:
    // A size of 0.5 gives a feedback of 0.84 and a size of 1 gives 0.98; sizes above about 1.07
    // would reach 1 and never fade. spread lengthens every line, so two reverbs with different
    // spreads ring differently.
    Reverb(double size, size_t spread) : feedback(0.7 + size * 0.28) {
        static const size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const size_t kAllpasses[] = {556, 441};
        for (size_t length : kCombs) combs.emplace_back(length + spread);
        for (size_t length : kAllpasses) allpasses.emplace_back(length + spread);
    }
    double Process(double input) {
        double sum = 0;
        // The input is scaled down because eight combs are summed and each builds up its own
        // repeats.
        for (Comb& c : combs) sum += c.Process(input * 0.015, feedback, 0.3);
        for (Allpass& a : allpasses) sum = a.Process(sum);
        return sum;
    }

  private:
    double feedback;
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
};

// Ping-pong echo: each repeat moves to the other side and comes back quieter.
class PingPongEcho {
  public:
    PingPongEcho(size_t delay, double feedback)
        : left(delay > 0 ? delay : 1, 0.0), right(delay > 0 ? delay : 1, 0.0), feedback(feedback) {}
    // Feeds one input sample; returns the left and right repeats sounding now.
    std::pair<double, double> Process(double input) {
        // Both sides are read before either is written. Input enters on the left only: with
        // feedback 0.3 a single 1 returns left at 1.0, right at 0.3 one delay later, then left at
        // 0.09.
        double l = left[at], r = right[at];
        left[at] = input + r * feedback;
        right[at] = l * feedback;
        at = at + 1 == left.size() ? 0 : at + 1;
        return {l, r};
    }

  private:
    Samples left, right;
    size_t at = 0;
    double feedback;
};
}  // namespace

NoteList ParseMelody(const std::string& text, int beatsPerBar) {
    return MelodyReader(text, beatsPerBar).Read();
}

// The pattern starts afresh on every chord and wraps within long ones. It must not be empty, since
// its size is the divisor of a remainder.
NoteList PlayChords(const std::string& chart, const std::string& pattern, double stepBeats,
                    int octave, double velocity, int beatsPerBar) {
    NoteList notes;
    double beat = 0;
    for (const Chord& chord : ReadChart(chart, beatsPerBar)) {
        // Rounds to the nearest whole step, so a quotient just below 8 still gives eight steps.
        int steps = static_cast<int>(chord.beats / stepBeats + 0.5);
        for (int s = 0; s < steps; ++s) {
            char c = pattern[s % pattern.size()];
            if (c >= '0' && c <= '5') {
                int index = c - '0';
                notes.push_back(
                    {beat + s * stepBeats, stepBeats,
                     static_cast<double>(12 * (octave + 1) + chord.root + chord.tones[index]),
                     velocity});
            } else if (c == '-' && !notes.empty()) {
                // A dash adds to whichever note came last, even one from the chord before. Ahead
                // of the first note it does nothing.
                notes.back().length += stepBeats;
            } else if (c != '.' && c != '-') {
                throw std::runtime_error(std::string("chord pattern: bad step '") + c + "'");
            }
        }
        // Moves on by the chart's own length, not by the steps played, so rounding cannot push
        // later chords out of time.
        beat += chord.beats;
    }
    return notes;
}

// Each entry of tones selects a chord tone by the same index as a pattern digit and must lie in
// 0..5. All selected tones last for the whole chord.
NoteList HoldChords(const std::string& chart, const std::vector<int>& tones, int octave,
                    double velocity, int beatsPerBar) {
    NoteList notes;
    double beat = 0;
    for (const Chord& chord : ReadChart(chart, beatsPerBar)) {
        for (int index : tones)
            notes.push_back(
                {beat, chord.beats,
                 static_cast<double>(12 * (octave + 1) + chord.root + chord.tones[index]),
                 velocity});
        beat += chord.beats;
    }
    return notes;
}

// A character is a sixteenth, so sixteen make a bar of four beats. A small x plays at 0.7 and a
// capital X is an accent at 1.0.
NoteList Rhythm(const std::string& grid, int times, double note) {
    NoteList notes;
    for (int t = 0; t < times; ++t)
        for (size_t i = 0; i < grid.size(); ++i) {
            // The second pass of a 16-step grid starts at step 16, so its fifth step falls on 20 *
            // 0.25 = beat 5.
            double beat = (t * grid.size() + i) * 0.25;
            if (grid[i] == 'x')
                notes.push_back({beat, 0.25, note, 0.7});
            else if (grid[i] == 'X')
                notes.push_back({beat, 0.25, note, 1.0});
            else if (grid[i] != '.')
                throw std::runtime_error("rhythm: bad step in " + grid);
        }
    return notes;
}

// The shift is counted from beat 0, not from the end of a, so the caller has to know how long a
// is. a is taken by value and the original list stays as it was.
NoteList Then(NoteList a, const NoteList& b, double shiftBeats) {
    for (NoteEvent e : b) {
        e.beat += shiftBeats;
        a.push_back(e);
    }
    return a;
}

Stereo RenderSong(const Song& song) {
    const double secondsPerBeat = 60.0 / song.tempo;
    const size_t loop = SecondsToSamples(song.bars * song.beatsPerBar * secondsPerBeat);
    // Eight seconds beyond the last bar give releases, echoes and reverb room to ring out.
    const size_t tail = SecondsToSamples(8.0);
    // The sends only feed the effects, so single precision is plenty and halves their memory.
    Samples dryL(loop + tail), dryR(loop + tail);
    std::vector<float> echoIn(loop + tail), reverbIn(loop + tail);
    for (size_t p = 0; p < song.parts.size(); ++p) {
        const Part& part = song.parts[p];
        double angle = (part.pan + 1.0) * 0.125;  // turns: 0 left .. 0.25 right
        // Equal-power panning: the centre gives both sides about 0.707 and a pan of -1 gives 1 and
        // 0, so a part keeps its loudness wherever it is placed.
        double gl = SineTurns(angle + 0.25) * part.gain, gr = SineTurns(angle) * part.gain;
        for (size_t n = 0; n < part.notes.size(); ++n) {
            const NoteEvent& e = part.notes[n];
            // The seed comes from the part and note indices, so notes get different noise while
            // the same song renders the same way each time.
            Samples note = RenderNote(part.instrument, e.note, e.length * secondsPerBeat,
                                      e.velocity, p * 1000003ull + n);
            size_t start = SecondsToSamples(e.beat * secondsPerBeat);
            // Notes overlap by addition. Whatever would run past the end of the tail is dropped.
            for (size_t i = 0; i < note.size() && start + i < loop + tail; ++i) {
                double v = note[i];
                dryL[start + i] += v * gl;
                dryR[start + i] += v * gr;
                // The sends use the part's gain but not its pan, so the effects receive a mono
                // signal.
                echoIn[start + i] += static_cast<float>(v * part.gain * part.echoSend);
                reverbIn[start + i] += static_cast<float>(v * part.gain * part.reverbSend);
            }
        }
    }
    PingPongEcho echo(SecondsToSamples(song.echoBeats * secondsPerBeat), song.echoFeedback);
    Reverb reverbL(song.reverbSize, 0), reverbR(song.reverbSize, 23);
    // The loop covers the tail as well, where the effects go on sounding after their input has
    // stopped.
    for (size_t i = 0; i < loop + tail; ++i) {
        auto [el, er] = echo.Process(echoIn[i]);
        dryL[i] += el * 0.6 + reverbL.Process(reverbIn[i]);
        dryR[i] += er * 0.6 + reverbR.Process(reverbIn[i]);
    }
    echoIn = {};
    reverbIn = {};
    const size_t length = song.loops ? loop : loop + tail;
    // Sample length + k is added to sample k, so what still rings at the end is heard when the
    // track comes round again. Without looping the range is empty.
    for (size_t i = length; i < loop + tail; ++i) {  // a loop's tail folds onto its start
        dryL[i - length] += dryL[i];
        dryR[i - length] += dryR[i];
    }
    dryL.resize(length);
    dryR.resize(length);
    if (song.loops) {  // an offset only wastes headroom and thumps where the track starts
        RemoveMean(dryL);
        RemoveMean(dryR);
    }
    Stereo out{std::move(dryL), std::move(dryR)};
    // Bring the mix to its loudness, then round off the few peaks (mostly drum hits) above the
    // knee so they stay under the ceiling.
    double energy = 0;
    for (size_t i = 0; i < length; ++i)
        energy += out.left[i] * out.left[i] + out.right[i] * out.right[i];
    double rms = std::sqrt(energy / (2.0 * length));
    // A silent song is returned as it is, since the scaling below divides by rms.
    if (rms <= 0) return out;
    const double knee = song.ceiling * 0.7, room = song.ceiling - knee;
    // With a ceiling of 1 the knee is 0.7 and the room 0.3, so a level of 1.0 has u = 1 and
    // becomes 0.85. The curve leaves the knee at the same slope and nears the ceiling without
    // reaching it.
    auto shape = [&](double x) {
        double v = x * song.loudness / rms, m = v < 0 ? -v : v;
        if (m <= knee) return v;
        double u = (m - knee) / room;
        double soft = knee + room * u / (1.0 + u);
        return v < 0 ? -soft : soft;
    };
    // Both sides share one gain, measured over the two together, so the stereo balance is kept.
    for (size_t i = 0; i < length; ++i) {
        out.left[i] = shape(out.left[i]);
        out.right[i] = shape(out.right[i]);
    }
    return out;
}
