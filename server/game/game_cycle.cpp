/*
 * Moves the game between waiting, play, end screen and reset, one step per frame, on state held in
 * this namespace's variables. GameEndCheck stores its verdict in gameEnded, and AdvanceLifeCycle
 * acts on it: it lets an ended game run on for a grace period, ends it, shows the end screen and
 * then builds a new world. CountStateFrame has to run once a frame, because the end screen is
 * timed by its count.
 */
#include "server/game/game_cycle.h"

#include "common/text_catalogue.h"
#include "net/messages.h"
#include "net/protocol.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/map_server.h"
#include "server/game/participants.h"
#include "world/difficulty.h"

namespace {
// A slot adds 1 unless it holds a living player in play, and 8 when its player reached the end.
constexpr int kEndScore = 8;

int gameState = StateWaiting;
int stateFrames = 0;
int overFrames = 0;
bool gameEnded = false;

void ResetWhenEmpty() {
    if (ActiveCount() > 0) return;
    Log(Tr("誰も居ないので初期化"));
    SetState(StateResetting);
}

// With an endDepth of 100, reaching row 99 is enough.
bool WorldEndReached() {
    return ServerMap().reachedRow >= ServerMap().endDepth - 1;
}
}  // namespace

int CurrentGameState() {
    return gameState;
}

int StateFrames() {
    return stateFrames;
}

bool GameEnded() {
    return gameEnded;
}

// Assigns the fields directly, because SetState would keep the frame count if the state were
// already Waiting.
void ResetLifeCycle() {
    gameState = StateWaiting;
    stateFrames = 0;
    overFrames = 0;
    gameEnded = false;
}

void SetState(int state) {
    if (state != gameState) stateFrames = 0;
    gameState = state;
}

void NewGame() {
    if (ActiveCount() == 0) SetDifficulty(Config().difficulty);
    ServerMap().NewMap();
    overFrames = 0;
    ResetForNewGame();
    gameEnded = false;
    if (ActiveCount() > 0) {
        SetState(StatePlaying);
        Log(Tr("新しいゲームを開始"));
    } else {
        SetState(StateWaiting);
    }
}

void EndGame() {
    if (WorldEndReached()) {
        SetState(StateCleared);
        Log(Tr("ゲームクリア"));
    } else {
        SetState(StateGameOver);
        Log(Tr("ゲームオーバー"));
    }
}

void GameEndCheck() {
    int score = 0;
    for (const Participant& p : Participants()) {
        bool playing = p.Active() && p.inPlay;
        if (!(playing && !p.dead)) score += 1;
        if (playing && p.reachedEnd) score += kEndScore;
    }
    // One player at the end supplies 8 alone, so the game ends whatever the others do. Without
    // one, eight slots must add 1 each.
    gameEnded = score >= kEndScore;
}

void AdvanceLifeCycle() {
    switch (gameState) {
        case StateWaiting:
            if (ActiveCount() > 0) {
                SetState(StatePlaying);
                Log(Tr("新しいゲームを開始"));
            }
            break;
        case StatePlaying:
            if (gameEnded) {
                overFrames += 1;
                // With a grace of 60, the 61st ended frame calls EndGame.
                if (overFrames > kEndedGameGraceFrames) EndGame();
                // Comes after EndGame, so an empty server goes to Resetting and skips the end
                // screen.
                ResetWhenEmpty();
            } else if (ServerMap().reachedRow >= 0 && overFrames > 0) {
                overFrames = 0;  // an ended game that resumed
            }
            break;
        case StateGameOver:
        case StateCleared:
            ResetWhenEmpty();
            if (stateFrames > kEndScreenFrames) SetState(StateResetting);
            break;
        // StateResetting lands here, as would an unknown value, so the cycle recovers with a new
        // world.
        default:
            NewGame();
            break;
    }
}

void CountStateFrame() {
    stateFrames += 1;
}

int GameCodeOf(int state) {
    switch (state) {
        case StateWaiting:
        case StatePlaying:
            return kGameCodeInProgress;
        case StateGameOver:
            return kGameCodeOver;
        case StateCleared:
            return kGameCodeCleared;
        case StateResetting:
            return kGameCodeResetting;
        default:
            return kGameCodeOther;
    }
}

void SetDifficulty(int difficulty) {
    if (!IsDifficulty(difficulty)) return;
    ServerMap().difficulty = difficulty;
    SendToAll(BuildDifficultyChange(difficulty));
    Log(Fill(Tr("難易度変更 : %s"), {DifficultyName(difficulty)}));
}
