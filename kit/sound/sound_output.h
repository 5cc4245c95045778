#pragma once
#include <cstdint>
// Where the mixed sound goes: the system's audio device, or, when there is none or the program
// runs headless, a loopback device whose output the program renders and discards at the pace of
// the kit's clock, so that sounds still start, run their length and end.

// Opens an output and makes its context current. False only when no output at all can be made.
bool OpenSoundOutput(bool headless);
void CloseSoundOutput();
bool SoundOutputOpen();
// Loopback output: mixes the time that passed on the kit's clock since the last call.
void AdvanceSoundOutput();
// Loopback output: the largest sample magnitude mixed so far (32767 or 32768 is full scale);
// -1 for the system's device, whose output the program never sees.
int SoundOutputPeak();
// Before the output opens: mix at sampleRate into the program's hands instead (a video's
// sound): the loopback output then mixes only in RenderCapturedSound, never by the clock.
// 0 returns to the usual output.
void CaptureSoundOutputAt(int sampleRate);
// Mixes the next frames of stereo 16-bit sound into out (2 * frames samples); false when the
// output is not capturing.
bool RenderCapturedSound(std::int16_t* out, int frames);
