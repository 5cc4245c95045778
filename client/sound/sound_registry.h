#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/asset_names.h"
#include "kit/core/folders.h"
// Music tracks from res/bgm and sound effects from res/se, found by file stem. One track is
// current at a time and tracks change by a ten-second crossfade; any number of effects sound at
// once, each as its own copy of the loaded sound, panned and faded by distance when placed in
// the world. While a run is simulated out of sight (frameState.offstageRun) nothing starts, stops,
// fades or moves.

// Start-up loading; a file that fails is logged and kept as -1. Always true.
bool LoadMusic(const std::string& folder = ResPath(kMusicFolder));
bool LoadSoundEffects(const std::string& folder = ResPath(kSoundEffectFolder));

// Makes the named track current; a name not registered, or the track already current, does
// nothing.
void PlayMusic(MusicName name, bool crossfade);
void StopAllMusic();
// Lets every track go over a few frames (UpdateMusicFade steps it down), so nothing clicks.
void FadeOutAllMusic();
void UpdateMusicFade();

// The player's music and effects volumes, each musicSteps / steps of the game's own: applied at
// once to the music sounding and to every effect from the next frame on.
void SetSoundLevels(int musicSteps, int effectsSteps, int steps);

// Starts an effect on the next UpdateSoundEffects. The pitch is spread at random by up to
// pitchSpread either way.
void PlaySound(SoundName name, double volume, double pitch, double pitchSpread);
// An effect at world position (x, y), panned and faded relative to the draw camera.
void PlaySoundAt(SoundName name, double x, double y, double volume, double pitch,
                 double pitchSpread);
// Once per frame, before UpdateMusicFade, with the draw camera's top-left corner (the listener
// is the screen centre).
void UpdateSoundEffectsAround(double cameraX, double cameraY);

struct MusicState {
    int currentTrack = -1;
    int previousTrack = -1;  // fading out
    double fadeLevel = 0;    // 1.0 at the start of a crossfade, falling to 0
};
const MusicState& CurrentMusic();

// One effect being played.
struct SoundInstance {
    int handle = -1;  // the instance's own copy of the loaded effect
    double x = 0;     // world position, for placed effects
    double y = 0;
    std::uint8_t endCount = 0;  // 0 while sounding, then 1, 2, 3 after the end; then freed
    double volume = 1.0;        // 1.0 is kit volume 128
    double pitch = 1.0;         // factor on the sound's own rate
    bool placed = false;
    bool started = false;
};
// The effects alive now, in start order.
const std::vector<SoundInstance>& SoundInstances();

// Registry handle of a stem (-1 when missing or failed to load).
int MusicHandle(MusicName name);
int EffectHandle(SoundName name);

// Stops and forgets everything (tests start from an empty registry).
void ClearSoundRegistry();
