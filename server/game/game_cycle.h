#pragma once
// The game's life cycle on the server: waiting for players, playing, game over or cleared, and
// the reset that leads to the next world.

enum GameState {
    StateWaiting = 0,
    StatePlaying = 2,
    StateGameOver = 3,
    StateCleared = 4,
    StateResetting = 8,
};

// Frames an ended game stays in Playing, and frames the end screens last, before moving on.
constexpr int kEndedGameGraceFrames = 60;
constexpr int kEndScreenFrames = 420;

int CurrentGameState();
int StateFrames();
bool GameEnded();
// Back to the state at program start (tests, and before the first NewGame).
void ResetLifeCycle();

// Changes the state; the frame count restarts only when the state really changes.
void SetState(int state);
// A new world: the configured difficulty when nobody is active, then Playing or Waiting.
void NewGame();
// Ends the game now: Cleared when the world's last row was reached, else GameOver.
void EndGame();
// The game has ended when no slot holds a living player in play, or someone reached the end.
void GameEndCheck();

// Step 1 of the server frame.
void AdvanceLifeCycle();
// Step 7 of the server frame.
void CountStateFrame();

// The `Status` game code of a state.
int GameCodeOf(int state);
// Accepts 0..3 only: the map's difficulty, `DifficultyChange` to everyone, a log line.
void SetDifficulty(int difficulty);
