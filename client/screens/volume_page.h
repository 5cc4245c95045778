#pragma once
// The volume page (音量): music and effects, each 0..10, changed with Left/Right and heard at
// once; saved to the settings file when the player leaves the page.

enum VolumeRow { VolumeMusic = 0, VolumeEffects = 1, VolumeBack = 2 };

struct VolumePage {
    int row = VolumeMusic;
};

extern VolumePage volumePage;

// Entering the page starts on the music row.
void OpenVolumePage();
// Once per frame while shown; true when the player leaves the page (the file is then written).
bool UpdateVolumePage();
void DrawVolumePage();
// Hands the saved volumes to the sound registry (start-up and every change).
void ApplyVolumes();
