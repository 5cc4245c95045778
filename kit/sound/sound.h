#pragma once
#include <cstdint>
#include <string>
// Sound handles: a loaded sound, or a copy of one that plays over the others. Volume 0..255,
// pan -10000..10000, the rate in hertz of the source's sample rate.

constexpr int DX_SOUNDDATATYPE_MEMNOPRESS = 0;  // decoded in full at load
constexpr int DX_SOUNDDATATYPE_MEMPRESS = 2;    // kept compressed, decoded while playing

constexpr int DX_PLAYTYPE_NORMAL = 0;
constexpr int DX_PLAYTYPE_BACK = 1;
constexpr int DX_PLAYTYPE_LOOP = 3;

int SetCreateSoundDataType(int type);
// Headless: the loudest sample of the mix so far, 0..32768 (full scale is 32767); -1 when the
// mix goes to a real device.
int GetSoundOutputPeak();
// WAV or Ogg Vorbis. Returns a handle, or -1.
int LoadSoundMem(const std::string& file, int bufferNum = 3, int unionHandle = -1);
int DuplicateSoundMem(int source, int bufferNum = 3);
int PlaySoundMem(int handle, int playType, bool topPositionFlag = true);
int StopSoundMem(int handle);
// 1 playing, 0 stopped, -1 bad handle.
int CheckSoundMem(int handle);
int ChangeVolumeSoundMem(int volume, int handle);
int GetVolumeSoundMem(int handle);  // 0..255, or -1
int SetPanSoundMem(int pan, int handle);
int GetPanSoundMem(int handle);  // -10000..10000 (a bad handle also reads -1)
int GetFrequencySoundMem(int handle);
int SetFrequencySoundMem(int hertz, int handle);
int DeleteSoundMem(int handle);
// Before KitInit: the sound is mixed at sampleRate into the program's hands, as much as it asks
// for each frame (a replay's video), instead of going to a device or the clock's silent mix.
// 0 returns to the usual output. -1 once the output is open.
int SetSoundCaptureRate(int sampleRate);
// Mixes the next frames of stereo sound into samples (two per frame); -1 when not capturing.
int CaptureSoundFrames(std::int16_t* samples, int frames);
