/*
 * Lets the player set the music and effects volumes and shows them as bars. The update moves the
 * row cursor, then changes the gameSettings value behind that row, and each real change goes
 * straight on to the sound registry. The drawing reads the same row and the same settings, so it
 * needs no copy of its own. The settings are written once, on leaving, not at each step.
 */
#include "client/screens/volume_page.h"

#include <algorithm>
#include <string>

#include "client/base/game_settings.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/screens/menu_list.h"
#include "client/screens/menu_panel.h"
#include "client/sound/sound_registry.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"

VolumePage volumePage;

namespace {
constexpr int kRows = 3;
constexpr int kVolumeFirstRowY = 240;
constexpr int kVolumeRowStep = 70;
constexpr int kBarLeft = 330;
constexpr int kStepWidth = 24;
constexpr int kBarHeight = 18;

// Null for the back row, which is how UpdateVolumePage ignores Left and Right there.
int* VolumeOf(int row) {
    if (row == VolumeMusic) return &gameSettings.musicVolume;
    if (row == VolumeEffects) return &gameSettings.effectsVolume;
    return nullptr;
}

void ChangeVolume(int* volume, int step) {
    // At either end the clamped value equals the old one, so holding Right at 10 neither reapplies
    // the volumes nor repeats the sound.
    int changed = std::clamp(*volume + step, 0, kVolumeSteps);
    if (changed == *volume) return;
    *volume = changed;
    ApplyVolumes();
    PlaySound(kSeMenuChange, 0.5, 1.0, 0);
}

void DrawBar(int y, int volume) {
    for (int step = 0; step < kVolumeSteps; ++step) {
        // Steps are 24 apart but drawn 20 wide, leaving a gap of 4. A volume of 3 lights steps 0,
        // 1 and 2; a volume of 0 lights none.
        int left = kBarLeft + kStepWidth * step;
        unsigned int colour = step < volume ? GetColor(120, 220, 255) : GetColor(60, 60, 70);
        DrawBox(left, y - kBarHeight / 2, left + kStepWidth - 4, y + kBarHeight / 2, colour, true);
    }
    DrawTextAligned(kBarLeft + kStepWidth * kVolumeSteps + 20, y, GetColor(255, 255, 255), 1,
                    AlignLeft, 0.6, 0.6, std::to_string(volume));
}
}  // namespace

void OpenVolumePage() {
    volumePage = VolumePage{};
}

void ApplyVolumes() {
    SetSoundLevels(gameSettings.musicVolume, gameSettings.effectsVolume, kVolumeSteps);
}

bool UpdateVolumePage() {
    VolumePage& page = volumePage;
    MoveMenuCursor(page.row, kRows);
    if (int* volume = VolumeOf(page.row)) {
        if (MenuRepeats(ActionLeft, 8)) ChangeVolume(volume, -1);
        if (MenuRepeats(ActionRight, 8)) ChangeVolume(volume, 1);
    }
    bool leave = MenuBack() || (page.row == VolumeBack && MenuChosen());
    if (leave) WriteGameSettings();
    return leave;
}

void DrawVolumePage() {
    const unsigned int white = GetColor(255, 255, 255);
    DrawMenuPage({150, 70, 650, 575});
    DrawMenuHeading(120, Tr("音量"));
    // The back row sits 30 lower than the even spacing: the rows are at 240, 310 and 410. The
    // marker and the text below must use the same sum.
    const int chosenY = volumePage.row == VolumeBack
                            ? kVolumeFirstRowY + kVolumeRowStep * VolumeBack + 30
                            : kVolumeFirstRowY + kVolumeRowStep * volumePage.row;
    DrawMenuMarker(400, chosenY, 235);
    const char* names[] = {Tr("音楽"), Tr("効果音")};
    for (int row = VolumeMusic; row <= VolumeEffects; ++row) {
        int y = kVolumeFirstRowY + kVolumeRowStep * row;
        double scale = volumePage.row == row ? 1.0 : 0.7;
        DrawTextAligned(250, y, white, 1, AlignCentre, scale, scale, names[row]);
        DrawBar(y, *VolumeOf(row));
    }
    double scale = volumePage.row == VolumeBack ? 1.0 : 0.7;
    DrawTextAligned(400, kVolumeFirstRowY + kVolumeRowStep * VolumeBack + 30, white, 1, AlignCentre,
                    scale, scale, Tr("戻る"));
    DrawMenuHint(540, Tr("上下で選択 / 左右で変更 / Escape で戻る"));
}
