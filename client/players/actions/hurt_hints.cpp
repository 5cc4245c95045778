// The first time health falls for a reason a newcomer cannot see (the depth, lava, acid, a fall,
// lagging above the view), a short line says why and what helps; each is shown once per save
// folder, and not at all once hints are switched off in the settings.
#include <array>

#include "client/base/frame_state.h"
#include "client/base/game_settings.h"
#include "client/base/text_catalogue.h"
#include "client/players/player.h"

namespace {
constexpr int kHintFrames = 360;

// By HurtCause; none for darkness, which defeats at once.
const std::array<const char*, 7> kHurtHints = {
    nullptr,
    TrMark("深いほど体力が減る — 鉱石で回復"),
    TrMark("溶岩は大ダメージ — 近づかないように"),
    TrMark("酸に触れると体力が減る — すぐに離れよう"),
    TrMark("高い所から落ちると体力が減る"),
    nullptr,
    TrMark("画面の上に取り残されると体力が減る — みんなについて行こう"),
};

void ExplainFirstHurt(int cause) {
    if (frameState.offstageRun) return;
    if (!gameSettings.hintsOn || cause < 0 || cause >= static_cast<int>(kHurtHints.size())) return;
    if (!kHurtHints[cause]) return;
    const int bit = 1 << cause;
    if (gameSettings.hintsShown & bit) return;
    gameSettings.hintsShown |= bit;
    WriteGameSettings();
    frameState.hintText = Tr(kHurtHints[cause]);
    frameState.hintFrames = kHintFrames;
}
}  // namespace

void CPlayer::NoteHurt(int cause) {
    lastHurt = cause;
    if (remote) return;
    ExplainFirstHurt(cause);
}
