#include <algorithm>
#include <cmath>
#include <string>

#include "client/base/angles.h"
#include "client/base/frame_state.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/players/hud/hud_gauge.h"
#include "client/players/hud/hud_layout.h"
#include "client/players/player.h"
#include "client/players/player_color.h"
#include "client/world/map_draw.h"
#include "client/world/world_text.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"

namespace {

// The label of a player who may still join pulses around this shift.
constexpr int kPulseCentre = 128;
constexpr int kPulseDepth = 30;
constexpr int kPulseSlowdown = 3;
// The label sits this far above the head and is kept inside the view while its player lives.
constexpr double kLabelLift = 26;
constexpr double kUnjoinedLabelLift = 32;
constexpr double kLabelTopMargin = 120;
constexpr double kLabelBottomMargin = 16;
constexpr double kLabelHopHeight = 32;
constexpr double kLabelHopDegreesPerFrame = 5;
constexpr int kLabelHopPhase = 9;

std::string PlayerTag(int index) {
    return "P" + IntToText(index + 1, 1);
}

// The backing behind "DEAD", and behind the invitation of a player who may still join.
constexpr int kDeadBackingHalfWidth = 80;
constexpr int kDeadBackingTop = 12;
constexpr int kDeadBackingBottom = 58;
constexpr int kInvitationHalfWidth = 48;
constexpr int kInvitationTop = 22;
constexpr int kInvitationBottom = 86;
const Rgb kInvitationColour{220, 220, 220};

// The invitation of a player who may still join, at the height of the tools' labels.
void DrawJoinInvitation(int centreX) {
    const int x = centreX + 6;
    DrawHudBacking(x - kInvitationHalfWidth, kInvitationTop, x + kInvitationHalfWidth,
                   kInvitationBottom);
    const unsigned int colour = ToKitColor(kInvitationColour);
    DrawTextAligned(x, 34, colour, kFontSmall, AlignCentre, 1, 1, Tr("いつでも"));
    DrawTextAligned(x, 74, colour, kFontSmall, AlignCentre, 1, 1, Tr("参加可能"));
}

// Menus that fill the screen, and the end of a run's panel (nobody joins a run that ended): a
// join label would only sit over their text.
bool HidesJoinLabel(int scene) {
    return scene == SceneSettings || scene == SceneRanking || scene == SceneOnlineMenu ||
           scene == SceneDefeat || scene == SceneClear;
}

}  // namespace

void CPlayer::DrawOverlay() {
    if (frameState.scene == SceneTitle) return;
    if (!remote && !IsOnlineLocal() && HasEmptyDevice()) return;
    const bool online = frameState.onlineActive;
    const int centreX = PanelCentreX(index, online);
    if (!joined) {
        if (online) {
            DrawCompactPanel();
            return;
        }
        // Nobody joins a replay being watched either.
        if (HidesJoinLabel(frameState.scene) || ReplayedActionsInUse()) return;
        const int shift =
            static_cast<int>(std::sin(age / kPulseSlowdown) * kPulseDepth + kPulseCentre);
        DrawTextWorld(x, y - kUnjoinedLabelLift, ToKitColor(PlayerColor(index, shift)), kFontLabel,
                      AlignCentre, 1, 1, PlayerTag(index));
        if (frameState.scene == ScenePlay) DrawJoinInvitation(centreX);
        return;
    }
    DrawLabel();
    if (online) {
        DrawCompactPanel();
        if (!IsOnlineLocal()) return;
    }
    if (dead) {
        DrawHudBacking(centreX - kDeadBackingHalfWidth, kDeadBackingTop,
                       centreX + kDeadBackingHalfWidth, kDeadBackingBottom);
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        DrawTextAligned(centreX, 34, GetColor(180, 50, 50), kFontLarge, AlignCentre, 1.2, 1.2,
                        Tr("DEAD"));
        SetDrawMode(DX_DRAWMODE_NEAREST);
        return;
    }
    DrawPanelBacking(centreX);
    DrawToolBlock(centreX, 0, pickLevel, pickExp, Tr("ピッケル"));
    DrawToolBlock(centreX, 40, armourLevel, armourExp, Tr("アーマー"));
    DrawHealth(centreX);
    DrawBombsAndFrenzy(centreX);
    DrawDigCursor();
}

void CPlayer::DrawLabel() const {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    double labelY = y - kLabelLift;
    if (!dead) {
        labelY = std::clamp(labelY, map.drawCameraY + kLabelTopMargin,
                            map.drawCameraY + kScreenHeight - kLabelBottomMargin);
    }
    int font = kFontNumbers;
    if (!remote && respawnBlink > 0) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 220);
        font = kFontLabel;
        const double phase = (index * kLabelHopPhase + age) * kLabelHopDegreesPerFrame;
        labelY -= std::fabs(std::sin(Radians(phase))) * kLabelHopHeight;
    }
    const Rgb colour = PlayerColor(index, dead ? -128 : 128);
    const std::string text = frameState.onlineActive ? name : PlayerTag(index);
    DrawTextWorld(x, labelY, ToKitColor(colour), font, AlignCentre, 1, 1, text);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
