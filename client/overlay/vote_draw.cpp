// The vote panel near the upper left: the question with the answer keys and the counts while a
// vote is open, then for a while what was decided.
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/online/session.h"
#include "client/overlay/vote.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"

namespace {
// Integer arithmetic gives 180, and the rows below are offsets from it: the question at 210, the
// keys at 235 and the counts at 260 and 274.
constexpr int kPanelY = 600 * 3 / 10;
constexpr int kHeadX = 40;
// Set 20 pixels to the right of the headings.
constexpr int kBodyX = 60;

// Uses one scale for both axes, so text keeps its proportions.
void DrawLeft(int x, int y, unsigned int colour, int font, double scale, const std::string& text) {
    DrawTextAligned(x, y, colour, font, AlignLeft, scale, scale, text);
}

void DrawQuestion(const VoteView& view) {
    const unsigned int white = GetColor(255, 255, 255);
    DrawLeft(kHeadX, kPanelY, white, 1, 0.7,
             Fill(Tr("%s が投票を開始"), {VoteInitiatorName(view)}));
    DrawLeft(kBodyX, kPanelY + 30, white, 0, 1.0, VoteQuestion(view));
    // Once the player has answered, the key hint gives way to a confirmation; the key names are
    // looked up at each draw, so they follow the current bindings.
    const std::string keys = view.voted ? std::string(Tr("投票しました"))
                                        : Fill(Tr("%s=賛成   %s=反対"),
                                               {KeyName(hotKeys.voteok), KeyName(hotKeys.voteng)});
    DrawLeft(kHeadX, kPanelY + 55, white, 0, 0.8, keys);
    // Both counts read 0 until the first tally, because ApplyVoteOpen clears them.
    DrawLeft(kBodyX, kPanelY + 80, GetColor(100, 255, 100), 0, 0.8,
             Fill(Tr("賛成 : %s"), {IntToText(view.yes, 1)}));
    DrawLeft(kBodyX, kPanelY + 94, GetColor(255, 100, 100), 0, 0.8,
             Fill(Tr("反対 : %s"), {IntToText(view.no, 1)}));
}

// Reuses the top two rows of the question, so the two panels must not be drawn in the same frame.
void DrawResult(const VoteView& view) {
    const bool passed = view.result > 0;
    DrawLeft(kHeadX, kPanelY, passed ? GetColor(100, 255, 100) : GetColor(255, 100, 100), 1, 0.7,
             passed ? Tr("投票は可決された！") : Tr("投票は否決された！"));
    DrawLeft(kBodyX, kPanelY + 30, GetColor(255, 255, 255), 0, 1.0, VoteOutcome(view));
}
}  // namespace

void DrawVote() {
    const VoteView& view = session.vote;
    // UpdateVote sets kind to 0 when a result has been shown long enough, which is what removes
    // the panel.
    if (view.kind == 0) return;
    if (VoteShowsQuestion(view)) {
        DrawQuestion(view);
    } else {
        DrawResult(view);
    }
}
