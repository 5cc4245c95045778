#pragma once
#include <optional>

#include "client/replay/replay_format.h"
// Every local run is recorded from the first frame of its difficulty screen (the map is made
// then, and nothing has moved in it) to its end: its result stored in the ranking, or a run with
// players left for the title. A run nobody joined is not kept. Online runs and replays being
// watched are never recorded.

// The scene machine's hooks: at the start of every frame (a paused frame is not recorded: the
// world stands still in it), when Enter joined the first keyboard player, and at the frame's end.
void RecordFrameStart();
void RecordEnterJoin();
void RecordFrameEnd();
// The run is about to be replaced by a new map: a run with players ends here as left.
void FinishRecordingOnReset();
// The run being recorded, taken away (nothing is recorded until it is given back), so another
// run can be simulated in its place; empty when none is being recorded.
std::optional<Replay> TakeRecording();
// Goes on recording a run taken by TakeRecording, from its next frame.
void ResumeRecording(Replay recording);
// A replay that ended since the last call, handed over once.
bool TakeFinishedReplay(Replay* replay);
