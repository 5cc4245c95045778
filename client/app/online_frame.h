#pragma once
// The online side of the client's frame: the parts of the scene machine that run only during a
// session (the vote, the chat line, the per-frame sends, the session-loss check, the spectator
// camera) and the online menu scene. Offline they do nothing.

// Title item "オンライン": opens the online menu scene.
void OpenOnlineMenuFromTitle();
// Scene 7's logic.
void OnlineMenuLogic();
void DrawOnlineMenuScreen();
// Play scene, online and not paused: the local player's device, a late join, the sends.
void OnlinePlayStep();
// The online block: vote, chat key and chat input.
void RunOnlineBlock();
// Receives and handles everything the server sent (in every scene), then notices a lost session.
void PumpOnlineSession();
// Chat lines, the chat input and the vote panel.
void DrawOnlineOverlays();
void LeaveOnlineSession();
// The camera of an online run: the local player, or a spectated one.
void FollowOnlineCamera();
// ./save/online.ini: read at start-up, written when it changes and at shut-down.
void LoadOnlineSettingsAtStart();
void SaveOnlineSettingsAtExit();
// Every frame of the program's loop: the file written as soon as what it keeps changes.
void KeepOnlineSettingsSaved();
