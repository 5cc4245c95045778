// The first time health falls for a reason a newcomer cannot see (the depth, lava, acid, a fall,
// lagging above the view), or the pickaxe meets a block it cannot break, a short line says why
// and what helps; each is shown once per save folder, and not at all once hints are switched off
// in the settings.
#include "client/players/actions/first_hints.h"

#include <array>

#include "client/base/frame_state.h"
#include "client/base/game_settings.h"
#include "client/input/input.h"
#include "client/players/player.h"
#include "client/world/map_draw.h"
#include "common/text_catalogue.h"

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
constexpr const char* kTooHardHint = TrMark("このピッケルでは掘れない — 回り込むか鉱石で強化");

// Shows the hint unless hints are off or its bit says it was shown in this save folder. A run
// simulated out of sight (the ghost's path) explains nothing and writes nothing, and neither does
// a replay: its hints were for the player who played it, the watcher's settings cannot say which
// of them that player saw, and one replay must look the same (and make the same video) whoever
// watches it.
void ShowHintOnce(int bit, const char* text) {
    if (frameState.offstageRun || ReplayedActionsInUse()) return;
    if (!gameSettings.hintsOn || (gameSettings.hintsShown & bit)) return;
    gameSettings.hintsShown |= bit;
    WriteGameSettings();
    frameState.hintText = Tr(text);
    frameState.hintFrames = kHintFrames;
}

void ExplainFirstHurt(int cause) {
    if (cause < 0 || cause >= static_cast<int>(kHurtHints.size()) || !kHurtHints[cause]) return;
    ShowHintOnce(1 << cause, kHurtHints[cause]);
}
}  // namespace

void CPlayer::NoteHurt(int cause) {
    lastHurt = cause;
    if (remote) return;
    ExplainFirstHurt(cause);
}

// The side walls never break, whatever the pick: they need no explaining.
void CPlayer::NoteTooHard(int column, int row, int level) {
    if (remote) return;
    const BlockId id = map.GetBlock(column, row);
    if (id == map.edgeBlock || level >= map.blocks[id].requiredLevel) return;
    ShowHintOnce(kTooHardHintBit, kTooHardHint);
}

std::vector<const char*> HintsShownSoFar() {
    std::vector<const char*> shown;
    for (int cause = 0; cause < static_cast<int>(kHurtHints.size()); ++cause) {
        if (kHurtHints[cause] && (gameSettings.hintsShown & (1 << cause))) {
            shown.push_back(kHurtHints[cause]);
        }
    }
    if (gameSettings.hintsShown & kTooHardHintBit) shown.push_back(kTooHardHint);
    return shown;
}
