#pragma once
#include "client/run/run_summary.h"
// The summary of a run as the screens show it: how it ended, then two lines (the depth, the time
// and the ore broken; the tools reached and the ranking).

// How a run ended (RunSummaryEnd; for a defeat, the HurtCause), in a few words ("溶岩に焼かれた",
// "途中でやめた", ...).
const char* RunEndText(int end, int cause);
// The two lines centred at x 400, from y on, step pixels apart.
void DrawRunSummaryLines(const RunSummary& summary, int y, int step);
// A panel of its own with the ending and both lines, top at y: over the title after a run was
// left, and at the end of a watched replay.
void DrawRunSummaryPanel(const RunSummary& summary, int top);
