#pragma once
// The sound service's life, driven by the kit's start, end and message pump.

// Opens an audio output (a silent one when headless or without an audio device).
void KitSoundInit(bool headless);
// Stops and frees every sound handle and closes the output.
void KitSoundEnd();
// Once per frame: refills the buffers of streamed music and, on the silent output, mixes the
// time that has passed so that sounds run their length.
void KitSoundUpdate();
