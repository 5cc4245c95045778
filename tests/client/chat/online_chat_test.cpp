// Chat: the list of lines, their fading, the input with its keys, and what reaches the server.
#include <gtest/gtest.h>

#include "client/app/online_frame.h"
#include "client/chat/chat.h"
#include "client/chat/chat_log.h"
#include "kit/system/key_codes.h"
#include "tests/client/online_fixture.h"

// The kit's entry points for typed text and keys (declared in a kit-internal header that brings
// in the window system's event types).
void KitKeyInputText(const std::string& text);
void KitKeyInputKey(int code);

namespace online_test {
namespace {

TEST(ChatLines, TheFiftyFirstLineRemovesTheOldest) {
    // The chat state is global, so it is reset before and after, and no line passes from one test
    // to another.
    chat = ChatState{};
    for (int i = 1; i <= 51; ++i) AddChatMessage("line " + std::to_string(i), "Ann");
    ASSERT_EQ(chat.lines.size(), 50u);
    EXPECT_EQ(chat.lines.front().text, "line 51");
    EXPECT_EQ(chat.lines.back().text, "line 2");
    chat = ChatState{};
}

// In the leaving and arriving lines the player's name stands in the text field and the sender's
// field stays empty.
TEST(ChatLines, TextsOfEachType) {
    EXPECT_EQ(ChatLineText({ChatMessage, "hi", "Ann", 0}), "Ann > hi");
    EXPECT_EQ(ChatLineText({ChatLeft, "Ann", "", 0}), "Ann は鉱脈を去った");
    EXPECT_EQ(ChatLineText({ChatArrived, "Ann", "", 0}), "Ann が鉱脈にやってきた！");
    EXPECT_EQ(ChatLineText({ChatAnnouncement, "hello", "", 0}), "! Server > hello");
}

TEST(ChatLines, OldLinesFadeUnlessTheInputIsOpen) {
    struct Case {
        int age;
        int index;
        int alwaysShown;
        int alpha;
    };
    // A line is opaque up to age 420 and fades to 0 at 600. The values fit 255 minus the whole
    // part of (age - 420) * 255 / 180: at 500 that is 255 - 113 = 142. Past 600 the result is -1.
    // An index below alwaysShown ignores age, so with 10 always shown, index 9 stays at 255 while
    // index 10 fades.
    const Case cases[] = {
        {0, 0, 0, 255},     {420, 3, 0, 255},   {421, 0, 0, 254}, {510, 0, 0, 128},
        {599, 0, 0, 2},     {600, 0, 0, 0},     {601, 0, 0, -1},  {5000, 9, 10, 255},
        {5000, 10, 10, -1}, {500, 10, 10, 142},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.age) + " " + std::to_string(c.index));
        EXPECT_EQ(ChatLineAlpha(c.age, c.index, c.alwaysShown), c.alpha);
    }
}

class ChatInput : public OnlineWorld {
  protected:
    void SetUp() override {
        OnlineWorld::SetUp();
        JoinAs(0);
        // Gives the join's datagrams time to arrive, so that the next call takes them off the
        // server and the tests start with none waiting.
        usleep(2000);
        server.Received();
    }
    // One online block with the chat key (Enter) in the given hold state.
    void Block(int enterHold = 0) {
        // 1 is a key pressed in this block, 0 a released one.
        keyHold[kKeyEnter] = enterHold;
        RunOnlineBlock();
    }
    std::vector<std::string> ChatsSent() {
        usleep(2000);
        std::vector<std::string> texts;
        for (const Datagram& d : server.ReceivedOfKind(KindChat))
            texts.push_back(ParseChat(d)->text);
        return texts;
    }
};

TEST_F(ChatInput, ALineIsSentAndTheInputReopensOnlyAfterTheCooldown) {
    Block(1);
    ASSERT_TRUE(frameState.chatInputOpen);
    EXPECT_TRUE(frameState.textInputActive);
    EXPECT_EQ(GetKeyInputString(frameState.chatInputHandle), "");  // the opening key types nothing
    KitKeyInputText("hello");
    // Releases Enter, so that the next Block(1) counts as a new press.
    Block(0);
    // One press of Enter takes two ways: this call feeds the text input, which ends the line, and
    // Block(1) sets the hold state that opens the chat. The same press must not reopen the input
    // it has just closed.
    KitKeyInputKey(kKeyEnter);
    Block(1);
    EXPECT_FALSE(frameState.chatInputOpen);
    EXPECT_FALSE(frameState.textInputActive);
    EXPECT_EQ(ChatsSent(), std::vector<std::string>{"hello"});

    // The input stays shut for the full kChatReopenFrames blocks, and the press in the block right
    // after them opens it.
    for (int frame = 1; frame <= kChatReopenFrames; ++frame) {
        Block(frame % 2);  // pressed again and again: the cooldown holds it shut
        EXPECT_FALSE(frameState.chatInputOpen) << frame;
    }
    Block(1);
    EXPECT_TRUE(frameState.chatInputOpen);
}

TEST_F(ChatInput, EnterOnAnEmptyLineSendsNothing) {
    Block(1);
    KitKeyInputKey(kKeyEnter);
    Block(1);
    EXPECT_FALSE(frameState.chatInputOpen);
    EXPECT_TRUE(ChatsSent().empty());
    // An empty line starts the full cooldown as well, though nothing was sent.
    EXPECT_EQ(chat.reopenCooldown, kChatReopenFrames);
}

TEST_F(ChatInput, EscapeClosesWithoutSendingAndWithoutCooldown) {
    Block(1);
    KitKeyInputText("never mind");
    KitKeyInputKey(kKeyEscape);
    Block(0);
    EXPECT_FALSE(frameState.chatInputOpen);
    // A closed input leaves -1 as its handle.
    EXPECT_EQ(frameState.chatInputHandle, -1);
    EXPECT_TRUE(ChatsSent().empty());
    // The very next block opens the input again, which a running cooldown would prevent.
    Block(1);
    EXPECT_TRUE(frameState.chatInputOpen);
}

TEST_F(ChatInput, ALostSessionClosesTheInputAndShowsWhy) {
    Block(1);
    ASSERT_TRUE(frameState.chatInputOpen);
    server.Send(BuildDisconnect());
    PumpSoon();
    // No Block call follows the disconnect: handling the session's end has to close the input by
    // itself, without another pass over the chat keys.
    PumpOnlineSession();
    EXPECT_FALSE(frameState.onlineActive);
    EXPECT_FALSE(frameState.chatInputOpen);
    EXPECT_FALSE(frameState.textInputActive);
    EXPECT_EQ(frameState.scene, SceneOnlineMenu);
    EXPECT_EQ(frameState.pauseRequest, PauseByPlayer);
    EXPECT_EQ(onlineMenu.state, MenuLost);
    EXPECT_EQ(LostSessionText(session.endReason), "サーバーが停止したか、接続を閉じました");
}

}  // namespace
}  // namespace online_test
