#pragma once
#include <string>
#include <vector>

#include "tools/asset_generator/sound/instruments.h"
// A small sequencer: parts written as note text, chord charts with patterns, or drum grids, mixed
// in stereo with an echo and a reverb, and folded so the piece loops without a seam.

struct NoteEvent {
    double beat;    // start, in beats from the start of the piece
    double length;  // in beats
    double note;    // MIDI number
    double velocity;
};
using NoteList = std::vector<NoteEvent>;

// Melody text: notes c d e f g a b (+ or # sharp, - flat) with an optional length (1 whole,
// 2 half, 4 quarter, 8, 16, 32) and dots; r rest; ^len lengthens the previous note; o<n> octave,
// > and < octave up and down; l<n> default length; v<n> velocity 0..15; [ ... ]n repeats; |
// checks that a bar ends there. Bad text stops the generator with a message.
NoteList ParseMelody(const std::string& text, int beatsPerBar);

// A chord chart ("Am F C G:2 E7:2", each chord one bar unless :beats follows) played with a
// pattern of chord tones, one step per stepBeats: digits pick tones (0 root, 1 third, 2 fifth,
// 3 the octave or seventh, 4 and 5 higher), - holds, . rests. The pattern restarts with each chord.
NoteList PlayChords(const std::string& chart, const std::string& pattern, double stepBeats,
                    int octave, double velocity, int beatsPerBar);
// Every chord of the chart held for its whole length, with the given chord tones.
NoteList HoldChords(const std::string& chart, const std::vector<int>& tones, int octave,
                    double velocity, int beatsPerBar);
// A drum grid in sixteenths: x hit, X accent, . rest, repeated times.
NoteList Rhythm(const std::string& grid, int times, double note = 60);
// Appends b after a, shifted by the given number of beats.
NoteList Then(NoteList a, const NoteList& b, double shiftBeats);

struct Part {
    Instrument instrument;
    NoteList notes;
    double gain = 1.0;
    double pan = 0.0;         // -1 left .. 1 right
    double echoSend = 0.0;    // share sent to the echo
    double reverbSend = 0.0;  // share sent to the reverb
};

struct Song {
    double tempo = 120;  // beats per minute
    int beatsPerBar = 4;
    int bars = 0;  // the loop's length
    std::vector<Part> parts;
    double echoBeats = 0.75;  // echo delay
    double echoFeedback = 0.35;
    double reverbSize = 0.7;  // 0..1
    double loudness = 0.16;   // the mix's RMS level before its peaks are softened
    double ceiling = 0.8;     // no sample goes beyond this
    bool loops = true;        // false: a one-off piece that ends with its ringing tail
};

struct Stereo {
    Samples left;
    Samples right;
};
// A looping song comes out exactly bars long: whatever rings past the end is added to the start,
// as it would sound when the piece repeats. A one-off piece keeps its tail instead.
Stereo RenderSong(const Song& song);
