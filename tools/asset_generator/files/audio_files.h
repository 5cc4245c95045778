#pragma once
#include <string>

#include "tools/asset_generator/sound/sequencer.h"
#include "tools/asset_generator/sound/synth.h"
// Writers for the sound files: 16-bit mono WAV for effects, Ogg Vorbis stereo for music.

// Samples in -1..1 (clamped) to 16-bit PCM at the synthesis rate. False when it cannot write.
bool WriteWav(const Samples& samples, const std::string& path);
// Encodes with libvorbisenc at the given quality (-0.1..1); a fixed stream serial number keeps
// the bytes the same from run to run.
bool WriteOggVorbis(const Stereo& music, double quality, const std::string& path);
