#pragma once
#include <deque>
#include <string>
// Chat while playing online: the list of recent lines (messages and events), the one-line input
// opened with the chat key, and their drawing in the lower left of the screen.

enum ChatLineType { ChatMessage = 0, ChatLeft = 1, ChatArrived = 2, ChatAnnouncement = 3 };

struct ChatLine {
    int type = ChatMessage;
    std::string text;  // the message, the participant's name, or the announcement
    std::string name;  // the sender of a message
    int created = 0;   // loopCounter when added
};

constexpr int kChatLineLimit = 50;
constexpr int kChatInputBytes = 100;
// Frames after a sent line before the chat key opens the input again.
constexpr int kChatReopenFrames = 8;
// Lines shown while the input is open, whatever their age.
constexpr int kChatLinesWhileTyping = 10;

struct ChatState {
    std::deque<ChatLine> lines;  // newest first
    int reopenCooldown = 0;
    std::string outgoing;  // a finished line waiting to be sent
};

extern ChatState chat;

// The whole line as shown and as the chat log keeps it, in the player's language: "name > text",
// "name は鉱脈を去った", ...
std::string ChatLineText(const ChatLine& line);
// A message from a participant; and a departure, an arrival or an announcement.
void AddChatMessage(const std::string& text, const std::string& name);
void AddChatEvent(const std::string& text, int type);

// Whether the chat key may open the input now.
bool ChatInputMayOpen();
// Makes (if needed) and activates the input field.
void OpenChatInput();
// Deletes the input field; no field is active afterwards.
void CloseChatInput();
// Once per online frame: the cooldown, and Enter or Escape in the open input. Returns the line
// finished this frame (empty when none).
std::string UpdateChatInput();

// Alpha of a line at this age drawn at this index: -1 not drawn, else 0..255.
int ChatLineAlpha(int age, int index, int alwaysShown);
void DrawChatLines(int alwaysShown);
void DrawChatInput();
