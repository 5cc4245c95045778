/*
 * Writes three songs as data: note lists built from melody text, chord charts and drum grids, each
 * paired with an instrument and its mix settings. The helper functions set only the Instrument
 * fields that differ from the defaults, and a Compose function may adjust the copy it gets. Parts
 * do not follow one another; they all start at beat 0, so a late entry is made with rests, empty
 * grids or Then with an offset in beats. Chart, melody and grid lengths must therefore add up to
 * the song's bars.
 */
#include "tools/asset_generator/sound/music_tracks.h"

#include <string>

namespace {
// Beats per bar. It sets the length of a chord without its own count, feeds the bar checks in
// melodies and turns bar offsets into beats, so 8 * kBar is beat 32.
constexpr int kBar = 4;

// The space after each copy keeps the last symbol of one from running into the first of the next.
std::string Repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s + " ";
    return out;
}

// ---- Instruments of the set.
Instrument ChipLead() {
    Instrument i;
    i.wave = Wave::Pulse25;
    i.attack = 0.008, i.decay = 0.25, i.sustain = 0.6, i.release = 0.09;
    // At tempo 108 an eighth note lasts 0.28 s, so the vibrato reaches barely 40 percent of its
    // depth by the gate and is really heard on longer notes.
    i.vibratoDepth = 0.18, i.vibratoRate = 5.5, i.vibratoDelay = 0.18;
    i.cutoff = 5200;
    return i;
}
Instrument ChipArpeggio() {
    Instrument i;
    i.wave = Wave::Pulse12;
    i.attack = 0.003, i.decay = 0.12, i.sustain = 0.25, i.release = 0.05;
    i.cutoff = 3800;
    return i;
}
Instrument TriangleBass() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.attack = 0.004, i.decay = 0.2, i.sustain = 0.8, i.release = 0.05;
    return i;
}
Instrument SoftPad(double cutoff) {
    Instrument i;
    i.wave = Wave::Saw;
    i.attack = 0.6, i.decay = 1.0, i.sustain = 0.8, i.release = 0.9;
    // Any value but zero switches on the second oscillator; the slight mistuning makes the pad
    // shimmer.
    i.detuneCents = 9;
    i.cutoff = cutoff, i.resonance = 0.1;
    return i;
}
Instrument Chime() {
    Instrument i;
    i.voice = Voice::Bell;
    // The bell voice does not read sustain, so decay alone sets how long the chime rings.
    i.attack = 0.002, i.decay = 0.9, i.release = 0.4;
    i.fmRatio = 3.5, i.fmIndex = 1.6;
    return i;
}
Instrument Flute() {
    Instrument i;
    i.wave = Wave::Sine;
    i.attack = 0.09, i.decay = 0.3, i.sustain = 0.85, i.release = 0.25;
    i.vibratoDepth = 0.22, i.vibratoRate = 4.8, i.vibratoDelay = 0.3;
    return i;
}
Instrument Pluck(double brightness, double sustain) {
    Instrument i;
    i.voice = Voice::Pluck;
    // For a plucked voice cutoff filters the starting noise and sustain is the gain per trip round
    // the string, so it belongs just below 1.
    i.cutoff = brightness, i.sustain = sustain, i.release = 0.2;
    return i;
}
// decay matters only for the hat, where it sets both the fall of the noise and the length; the
// other drums have fixed times.
Instrument Drum(Voice voice, double gain, double decay = 0.04) {
    Instrument i;
    i.voice = voice, i.gain = gain, i.decay = decay;
    return i;
}
Part MakePart(Instrument instrument, NoteList notes, double gain, double pan, double echo,
              double reverb) {
    return Part{instrument, std::move(notes), gain, pan, echo, reverb};
}
}  // namespace

// forest01: a bright, bouncing tune in C for the surface and the menus. A B A C, 32 bars.
Song ComposeSurfaceTheme() {
    Song song;
    song.tempo = 108;
    song.bars = 32;
    // Eight bars: seven chords of a full bar plus F and G sharing one with two beats each. The
    // trailing space lets the sections be joined.
    const std::string a = "C Am F G C Am F:2 G:2 C ";
    const std::string b = "F G Em Am Dm G C G ";
    const std::string c = "Am F C G Am F G G ";
    const std::string chart = a + b + a + c;
    // Each melody section sets its own octave and default length, so sections can be joined in any
    // order without inheriting the state left by the previous one.
    const std::string melodyA =
        "o5 l8 e4 g e c4 e g | a4 g e a2 | f4 a >c< a4 f a | g4. a g4 d4 |"
        "e4 g >c< b4 g e | a4 >c< a e2 | f a >c< a g b >d< b | >c2< g4 r4 |";
    const std::string melodyB =
        "o5 l8 a2 >c4< a4 | b2 >d4< b4 | g4. e g4 b4 | a2. r4 |"
        "f4 a >d c4< a4 | b4 g d g4 b4 | >c4< g e c4 e g | d4 e f g4 b4 |";
    const std::string rests = "r1 r1 r1 r1 r1 r1 r1 r1 |";
    const std::string melodyC =
        "o5 l8 e2 a2 | a4. g f2 | g2 e2 | d2. r4 |"
        "e4 a b >c4< b a | >c4< a f a2 | b4 >d< b g4 d4 | b2 r2 |";

    // The lead plays A B A and rests through C, where the chime, silent for the first three
    // sections, takes over.
    song.parts.push_back(MakePart(
        ChipLead(), ParseMelody(melodyA + melodyB + melodyA + rests, kBar), 0.38, 0.0, 0.18, 0.12));
    song.parts.push_back(
        MakePart(Chime(), ParseMelody(Repeat(rests, 3) + melodyC, kBar), 0.3, 0.15, 0.3, 0.3));
    // Eight half-beat steps fill a bar. On C the digits give notes 60 67 72 67 64 67 72 67. The
    // pattern restarts on each chord, so the two-beat F and G play only its first four steps.
    song.parts.push_back(MakePart(ChipArpeggio(), PlayChords(chart, "02321232", 0.5, 4, 0.55, kBar),
                                  0.16, -0.35, 0.25, 0.1));
    song.parts.push_back(MakePart(TriangleBass(), PlayChords(chart, "0.2.3.2.", 0.5, 2, 0.9, kBar),
                                  0.42, 0.0, 0.0, 0.0));
    // The chart leaves out the first section: 24 bars here plus the shift of eight make 32.
    song.parts.push_back(MakePart(SoftPad(1400), HoldChords(b + a + c, {0, 1, 2}, 4, 0.5, kBar),
                                  0.08, 0.3, 0.0, 0.4));
    // The pad enters with the second section: shift it by eight bars.
    song.parts.back().notes = Then({}, song.parts.back().notes, 8 * kBar);
    const std::string kick = "X.......x.x.....", snare = "....x.......x...",
                      hat = "x.x.x.x.x.x.x.xx";
    // For the last eight bars the drums thin out to one kick a bar, no snare and a hat on each
    // beat.
    NoteList kicks = Then(Rhythm(kick, 24), Rhythm("X...............", 8), 24 * kBar);
    NoteList snares = Then(Rhythm(snare, 24), Rhythm("................", 8), 24 * kBar);
    NoteList hats = Then(Rhythm(hat, 24), Rhythm("x...x...x...x...", 8), 24 * kBar);
    song.parts.push_back(MakePart(Drum(Voice::Kick, 1.0), kicks, 0.5, 0.0, 0.0, 0.0));
    song.parts.push_back(MakePart(Drum(Voice::Snare, 1.0), snares, 0.22, 0.1, 0.0, 0.15));
    song.parts.push_back(MakePart(Drum(Voice::Hat, 1.0, 0.025), hats, 0.1, -0.2, 0.0, 0.0));
    song.echoBeats = 0.75;
    song.echoFeedback = 0.3;
    song.reverbSize = 0.5;
    return song;
}

// cave01: the shallow caves, A minor, plucked arpeggios ringing in the dark, a flute that wanders
// in and out. Intro, theme, variation, theme again; 32 bars.
Song ComposeShallowCaves() {
    Song song;
    song.tempo = 92;
    song.bars = 32;
    const std::string a = "Am Am F F Dm Dm E E ";
    const std::string b = "F G Am Am F G E E ";
    // Four sections of eight bars; the plucks, pad and bass all read this one chart, so they
    // change chords together.
    const std::string chart = a + a + b + b;
    const std::string rests = "r1 r1 r1 r1 r1 r1 r1 r1 |";
    const std::string themeA =
        "o5 l4 e2 a b | >c2< b a | a2. g | f1 | d2 f a | g2 f e | e2. g+ | b1 |";
    const std::string themeB =
        "o5 l4 a2 >c2< | b2 >d2< | >e1< | >d c< b a | a2. >c< | b2 g2 | g+2 b2 | e1 |";

    song.parts.push_back(MakePart(Pluck(5200, 0.994),
                                  PlayChords(chart, "02341232", 0.5, 3, 0.8, kBar), 0.34, -0.25,
                                  0.35, 0.25));
    // The flute is silent in the first and last eight bars; its two themes lie over the second and
    // third sections of the chart.
    song.parts.push_back(MakePart(Flute(), ParseMelody(rests + themeA + themeB + rests, kBar), 0.3,
                                  0.15, 0.3, 0.45));
    song.parts.push_back(
        MakePart(SoftPad(900), HoldChords(chart, {0, 1, 2}, 3, 0.6, kBar), 0.1, 0.25, 0.0, 0.5));
    // Changes a local copy, so TriangleBass keeps its sound for the surface theme.
    Instrument bass = TriangleBass();
    bass.wave = Wave::Sine, bass.release = 0.3;
    // The dashes hold the root for two beats, the dots rest for one, and the root returns for the
    // last beat.
    song.parts.push_back(
        MakePart(bass, PlayChords(chart, "0---..0-", 0.5, 2, 0.9, kBar), 0.5, 0.0, 0.0, 0.0));
    // Kick and hat wait for beat 32, where the flute enters; the rim plays from the first bar.
    song.parts.push_back(
        MakePart(Drum(Voice::Kick, 1.0),
                 Then(Rhythm("................", 8), Rhythm("X.........x.....", 24), 8 * kBar), 0.3,
                 0.0, 0.0, 0.1));
    song.parts.push_back(
        MakePart(Drum(Voice::Rim, 1.0), Rhythm("....x.......x..x", 32), 0.18, 0.3, 0.3, 0.3));
    song.parts.push_back(
        MakePart(Drum(Voice::Hat, 1.0, 0.02),
                 Then(Rhythm("................", 8), Rhythm("..x...x...x...x.", 24), 8 * kBar),
                 0.07, -0.3, 0.0, 0.1));
    song.echoBeats = 0.75;
    song.echoFeedback = 0.4;
    song.reverbSize = 0.75;
    return song;
}

// cave02: the deep, D minor leaning Phrygian, slow; a dark drone, a heartbeat, cold bells far
// away. 24 bars.
Song ComposeDeep() {
    Song song;
    song.tempo = 70;
    song.bars = 24;
    const std::string chart = "Dm Dm Eb Eb Dm Dm C A Dm Dm Bb Bb Gm Gm A A Dm Dm Eb Eb Bb Bb A A";
    // A minus after a letter is a flat and a plus a sharp, so e-2. is an E flat of three beats.
    // The E flats and C sharps match the Eb and A chords of the chart.
    const std::string bells =
        "o5 l4 d2 r a | g2 f2 | e-2. d | r1 | f2 r e | d2 a2 | g2. e | c+1 |"
        "r2 d f | a2 g f | f2 d2 | r1 | d2 r b- | g2. e | c+2. e | r1 |"
        "a2 r >d | c2< b- a | g2 e- d | r1 | f2. d | b-2 a g | e2 c+ e | a1 |";

    Instrument drone = SoftPad(480);
    drone.attack = 1.5, drone.release = 2.0, drone.detuneCents = 14;
    // Root and fifth only; the next pad supplies the third and the upper root an octave higher.
    // The 2 s release makes each chord blur into the following one.
    song.parts.push_back(
        MakePart(drone, HoldChords(chart, {0, 2}, 2, 0.9, kBar), 0.2, -0.1, 0.0, 0.4));
    song.parts.push_back(
        MakePart(SoftPad(700), HoldChords(chart, {1, 3}, 3, 0.6, kBar), 0.08, 0.3, 0.0, 0.6));
    Instrument bell = Chime();
    bell.decay = 1.6, bell.fmRatio = 1.41, bell.fmIndex = 2.4;  // inharmonic, cold
    song.parts.push_back(MakePart(bell, ParseMelody(bells, kBar), 0.3, 0.2, 0.45, 0.7));
    song.parts.push_back(MakePart(
        Pluck(1800, 0.997), PlayChords(chart, "0..2..1.", 0.5, 2, 0.9, kBar), 0.3, -0.3, 0.4, 0.3));
    Instrument heart = Drum(Voice::Kick, 1.0);
    // Two hits three sixteenths apart, about 0.64 s at this tempo, then silence until the next
    // bar.
    song.parts.push_back(MakePart(heart, Rhythm("X..x............", 24), 0.55, 0.0, 0.0, 0.2));
    Instrument tom = Drum(Voice::Tom, 1.0);
    // The tom takes its pitch from the note, so 45 is passed here. It strikes once a bar, at beat
    // 3.5.
    song.parts.push_back(MakePart(tom, Rhythm("..............x.", 24, 45), 0.3, 0.25, 0.3, 0.5));
    song.echoBeats = 1.5;
    song.echoFeedback = 0.45;
    song.reverbSize = 0.92;
    song.loudness = 0.13;  // the deep stays hushed
    return song;
}
