#include "client/app/online_frame.h"

#include <algorithm>

#include "client/app/session_dispatch.h"
#include "client/app/silence_notice.h"
#include "client/base/frame_state.h"
#include "client/chat/chat.h"
#include "client/chat/chat_log.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/lobby/online_menu.h"
#include "client/lobby/online_settings.h"
#include "client/online/session.h"
#include "client/overlay/vote.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/players/player_table.h"
#include "client/run/run_camera.h"
#include "client/run/run_reset.h"
#include "client/screens/menu_list.h"
#include "client/world/map_draw.h"
#include "kit/system/key_input.h"
#include "net/protocol.h"

namespace {

// The index of the player the online camera follows; -1 until someone can be followed.
int followedIndex = -1;

bool Followable(const CPlayer* player) {
    return player && player->joined && !player->dead && !player->reachedEnd;
}

// The local player cannot be followed: keep watching the player followed so far, or step to the
// next (Right, or no key) or previous (Left) player who has joined.
CPlayer* SpectatedPlayer(CPlayer* local) {
    CPlayer* followed = PlayerAt(followedIndex);
    CPlayer* start = followed ? followed : local;
    const bool left = MenuPressed(ActionLeft);
    const bool right = MenuPressed(ActionRight);
    if (!left && !right && start && start->joined) return start;
    const int step = left && !right ? -1 : 1;
    int index = start ? start->index : 0;
    for (int tried = 0; tried < kSlotCount; ++tried) {
        index = WrapCursor(index + step, kSlotCount);
        CPlayer* player = PlayerAt(index);
        if (player && player->joined) return player;
    }
    return nullptr;
}

// A session that ended while playing: back to the menu, which says why.
void LoseSession() {
    OpenOnlineMenu(MenuLost);
    if (frameState.chatInputOpen) CloseChatInput();
    CloseChatLog();
    frameState.textInputActive = false;
    ChangeScene(SceneOnlineMenu);
    frameState.pauseRequest = PauseByPlayer;
    frameState.onlineActive = false;
}
}  // namespace

void OpenOnlineMenuFromTitle() {
    OpenOnlineMenu();
    ChangeScene(SceneOnlineMenu);
}

void OnlineMenuLogic() {
    UpdateOnlineMenu();
    if (!onlineMenu.closed) return;
    if (frameState.onlineActive) {
        ChangeScene(ScenePlay);
    } else {
        CloseOnlineMenuIfOpen();
        ResetRun(true);
        ChangeScene(SceneTitle);
    }
}

void DrawOnlineMenuScreen() {
    DrawOnlineMenu();
}

void OnlinePlayStep() {
    CPlayer* local = playerOnline.localPlayer;
    if (!local) return;
    InputDevice* device = frameState.menuOverPlay ? nullptr : LastDigDevice();
    if (device) {
        local->input = device;
        if (!local->joined) local->Join();
    }
    SendPlayFrame();
}

void RunOnlineBlock() {
    UpdateVote();
    if (!frameState.menuOverPlay && ChatInputMayOpen()) OpenChatInput();
    const std::string line = UpdateChatInput();
    if (!line.empty()) SendChat(line);
    frameState.textInputActive = frameState.chatInputOpen;
}

void PumpOnlineSession() {
    const bool wasJoined = session.state == SessionJoined;
    Pump();
    // A join closes the menu it was made from and puts its server first among the recent ones.
    if (!wasJoined && session.state == SessionJoined) {
        CloseOnlineMenuIfOpen();
        RememberServer(session.addressText);
    }
    if (frameState.onlineActive && session.state != SessionJoined) LoseSession();
}

void DrawOnlineOverlays() {
    DrawChatLines(frameState.chatInputOpen ? kChatLinesWhileTyping : 0);
    DrawChatInput();
    DrawVote();
    DrawServerSilence();
}

void LeaveOnlineSession() {
    Leave();
}

void FollowOnlineCamera() {
    if (map.reachedRow < 0) {
        followedIndex = -1;
        return;
    }
    CPlayer* local = playerOnline.localPlayer;
    CPlayer* next = Followable(local) ? local : SpectatedPlayer(local);
    // Nobody to follow yet: the camera stays where it is.
    if (!next) return;
    const bool changed = next->index != followedIndex;
    map.FollowCamera(std::min(next->y, next->deepestY), changed);
    // A switch to another player jumps to it; following the same player eases.
    const bool jump = changed && followedIndex >= 0;
    followedIndex = next->index;
    AdvanceRunCamera();
    if (jump) map.drawCameraY = map.cameraY;
}

void LoadOnlineSettingsAtStart() {
    LoadOnlineSettings();
}

void SaveOnlineSettingsAtExit() {
    SaveOnlineSettings();
}

void KeepOnlineSettingsSaved() {
    // A local run changes nothing online.ini keeps: its frames need not format the file again.
    if (frameState.scene == ScenePlay && !frameState.onlineActive) return;
    SaveOnlineSettingsWhenChanged();
}
