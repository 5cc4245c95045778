/*
 * Keeps the recent chat lines and runs the one-line input field. Messages and events both pass
 * through AddLine, which stamps, logs and stores them. The field's handle and open flag live in
 * frameState; UpdateChatInput polls the field each frame, closes it when it is finished and
 * returns the line by way of chat.outgoing.
 */
#include "client/chat/chat.h"

#include "client/base/frame_state.h"
#include "client/chat/chat_log.h"
#include "client/input/input.h"
#include "common/text_catalogue.h"
#include "kit/system/key_input.h"

ChatState chat;

namespace {
void AddLine(ChatLine line) {
    line.created = frameState.loopCounter;
    // The log text is made before the move below empties line.
    WriteChatLog(ChatLineText(line));
    chat.lines.push_front(std::move(line));
    while (static_cast<int>(chat.lines.size()) > kChatLineLimit) chat.lines.pop_back();
}

}  // namespace

std::string ChatLineText(const ChatLine& line) {
    switch (line.type) {
        case ChatMessage:
            return line.name + " > " + line.text;
        case ChatLeft:
            return Fill(Tr("%s は鉱脈を去った"), {line.text});
        case ChatArrived:
            return Fill(Tr("%s が鉱脈にやってきた！"), {line.text});
        default:
            return Fill(Tr("! Server > %s"), {line.text});
    }
}

void AddChatMessage(const std::string& text, const std::string& name) {
    AddLine({ChatMessage, text, name, 0});
}

void AddChatEvent(const std::string& text, int type) {
    AddLine({type, text, {}, 0});
}

bool ChatInputMayOpen() {
    // A counter of 1 is the first frame of a press, so holding the key does not open the input
    // again.
    return !frameState.textInputActive && HotKeyState(hotKeys.chat) == 1 &&
           chat.reopenCooldown <= 0;
}

void OpenChatInput() {
    if (frameState.chatInputHandle < 0) {
        frameState.chatInputHandle = MakeKeyInput(kChatInputBytes, true, false, false);
    }
    SetActiveKeyInput(frameState.chatInputHandle);
    frameState.chatInputOpen = true;
}

void CloseChatInput() {
    if (frameState.chatInputHandle >= 0) DeleteKeyInput(frameState.chatInputHandle);
    SetActiveKeyInput(-1);
    frameState.chatInputHandle = -1;
    frameState.chatInputOpen = false;
}

std::string UpdateChatInput() {
    // Counting down before Enter is handled leaves a sent line its full 8 frames.
    if (chat.reopenCooldown > 0) --chat.reopenCooldown;
    if (frameState.chatInputOpen) {
        const int status = CheckKeyInput(frameState.chatInputHandle);
        if (status == 1) {  // Enter
            // The text has to be read before CloseChatInput deletes the field.
            chat.outgoing = GetKeyInputString(frameState.chatInputHandle);
            SetKeyInputString("", frameState.chatInputHandle);
            chat.reopenCooldown = kChatReopenFrames;
        }
        // Enter, Escape, or a field that has gone missing: the input closes.
        if (status != 0) CloseChatInput();
    }
    std::string line = std::move(chat.outgoing);
    // A moved-from string has no promised content; clearing it keeps the line from being returned
    // twice.
    chat.outgoing.clear();
    return line;
}
