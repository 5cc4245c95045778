#include "client/online_frame.h"

#include "client/frame_state.h"

// Until the client can join a server, the online menu returns straight to the title.
void OpenOnlineMenuFromTitle() {
    ChangeScene(SceneOnlineMenu);
}

void OnlineMenuLogic() {
    ResetRun(true);
    ChangeScene(SceneTitle);
}

void DrawOnlineMenuScreen() {}
void OnlinePlayStep() {}
void RunOnlineBlock() {}
void PumpOnlineSession() {}
void DrawOnlineOverlays() {}
void LeaveOnlineSession() {}
void FollowOnlineCamera() {}
void CloseOnlineMenuIfOpen() {}
void LoadOnlineSettingsAtStart() {}
void SaveOnlineSettingsAtExit() {}
