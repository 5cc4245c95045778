// Every screen of the real client, run headless from scripts, keeps its texts apart: the text
// drawing records where each text lies (--text-boxes), and no two boxes of one picture overlap.
// A layout check, not a comparison of pixels; texts hidden under a menu's panel are not counted.
// Each picture also shows a text only its screen draws, so that a script gone astray (a key that
// no longer opens its page) cannot check another screen in its place.
#include <gtest/gtest.h>

#include "tests/e2e/ghost_harness.h"
#include "tests/e2e/online_harness.h"
#include "tests/e2e/scene_harness.h"
#include "tests/e2e/server_harness.h"
#include "tests/e2e/text_boxes_file.h"
#include "tests/kit/text_box_overlaps.h"
#include "world/map.h"

namespace {

using client_e2e::Box;
using client_e2e::ReadBoxes;
using scene_e2e::SceneClient;

struct Screen {
    int frame;
    const char* name;
    const char* shows;  // a text, or a part of one, that only this screen draws
};

// The picture's texts keep apart, and one of them holds shows.
void ExpectScreen(const std::filesystem::path& boxesFile, const std::string& name,
                  const std::string& shows) {
    const std::vector<Box> boxes = ReadBoxes(boxesFile);
    EXPECT_FALSE(boxes.empty()) << name << ": no texts recorded in " << boxesFile;
    EXPECT_EQ(Overlaps(boxes), "") << name;
    std::string texts;
    for (const Box& box : boxes) texts += "[" + box.text + " ]";
    EXPECT_NE(texts.find(shows), std::string::npos)
        << name << ": not this screen, no \"" << shows << "\" among " << texts;
}

// Runs the script, taking the screens' pictures, with save/online.ini when given.
void PlayAndCheck(const std::vector<std::string>& script, const std::vector<Screen>& screens,
                  std::vector<std::string> arguments = {}, const std::string& onlineIni = "") {
    SceneClient client;
    if (!onlineIni.empty()) client.WriteFile("save/online.ini", onlineIni);
    std::vector<int> frames;
    for (const Screen& screen : screens) frames.push_back(screen.frame);
    arguments.push_back("--text-boxes");
    ASSERT_EQ(client.Play(script, frames.back() + 1, frames, arguments), 0) << client.errors;
    for (const Screen& screen : screens) {
        ExpectScreen(client.Path("shot" + std::to_string(screen.frame) + ".png.boxes"), screen.name,
                     screen.shows);
    }
}

// Keyboard set 0: W and S are Up and Down, A and D Left and Right, J Dig and Decide. The settings
// return to their own list from each page; the hints, then the ghost, are switched there.
TEST(ScreenLayout, TheTitleAndSettingsScreensKeepTheirTextsApart) {
    PlayAndCheck(
        {"40 tap J",  "70 tap ESC",  "80 tap S",    "90 tap S",  "100 tap J", "120 tap J",
         "140 tap J", "160 tap ESC", "170 tap ESC", "180 tap S", "190 tap J", "210 tap ESC",
         "220 tap S", "230 tap J",   "250 tap ESC", "260 tap S", "270 tap J", "290 tap ESC",
         "300 tap S", "305 tap S",   "310 tap J",   "340 tap S", "350 tap J", "400 tap ESC",
         "420 tap S", "430 tap J",   "450 tap ESC", "460 tap S", "470 tap J", "480 tap S",
         "490 tap J", "510 tap ESC", "520 tap S",   "530 tap J"},
        {{30, "title", "はじめる"},
         {60, "difficulty", "掘りボタンを押してスタート"},
         {110, "settings", "ヒント: オン"},
         {130, "keyboard page", "上下で選択 / 掘る・Enter で割り当て変更"},
         {150, "keyboard page awaiting a key", "割り当てるキーを押してください"},
         {200, "controller page", "コントローラ コンフィグ"},
         {240, "controls page", "Escape 短押しでポーズメニュー"},
         {280, "volume page", "効果音"},
         {330, "settings with the hints off", "ヒント: オフ"},
         {390, "settings with the ghost on", "ゴースト: オン"},
         {410, "title on 設定", "はじめる"},
         {445, "ranking from the title", "掘りボタン (J) でタイトルへ"},
         {500, "quit question", "ゲームを終了しますか？"},
         {550, "difficulty again", "掘りボタンを押してスタート"}});
}

// The play's second player's corner, which every menu's panel covers.
constexpr const char* kPlayerTwosCorner = "P2";

TEST(ScreenLayout, ThePauseMenuAndItsPagesKeepTheirTextsApart) {
    PlayAndCheck({"5 tap J", "10 tap J", "100 tap ESC", "120 tap S", "130 tap J", "150 tap ESC",
                  "160 tap S", "170 tap J", "190 tap ESC", "200 tap S", "210 tap J", "230 tap ESC",
                  "240 tap S", "250 tap J", "270 tap ESC", "280 tap ESC"},
                 {{80, "play", kPlayerTwosCorner},
                  {110, "pause menu", "Escape で再開"},
                  {140, "pause controls page", "Escape 短押しでポーズメニュー"},
                  {180, "pause volume page", "効果音"},
                  {220, "pause hints page", "まだヒントは出ていません"},
                  {260, "leave question", "この回をやめてタイトルへ？"},
                  {300, "play again", kPlayerTwosCorner}});
}

// On Expert a player who never digs is defeated by the drain at frame 3200. The ranking after
// the run marks its line, which has a replay: R opens the viewer, Escape returns to the page.
TEST(ScreenLayout, TheDefeatAndTheRankingAfterItKeepTheirTextsApart) {
    PlayAndCheck({"5 tap J", "8 tap D", "10 tap D", "14 tap J", "3400 tap J", "3480 tap R",
                  "3540 tap SPACE", "3560 tap ESC"},
                 {{3300, "defeat while fading in", "Ｄｅｆｅａｔｅｄ"},
                  {3395, "defeat", "掘りボタン (J) でランキングへ"},
                  {3440, "ranking after the run, its line marked", "!NEW!"},
                  {3520, "replay viewer playing", "   1x"},  // the speed after the time
                  {3550, "replay viewer paused", "   一時停止"},
                  {3600, "ranking after the viewer", "R でリプレイを見る"}},
                 {"--draw-only-screenshots"});
}

// Nothing listens on the port: the attempt fails after its ten seconds.
TEST(ScreenLayout, TheOnlineMenuPagesKeepTheirTextsApart) {
    const std::string port = std::to_string(server_e2e::FreeUdpPort());
    // The server list opens first; its address line leads to the online menu, where the address
    // is the chosen item (a last session is known). Its cursor bar blinks, so it is pictured with
    // the bar hidden and shown; Enter keeps it and 接続 below connects.
    PlayAndCheck({"10 tap S", "20 tap J", "40 tap J", "60 tap ENTER", "70 tap S", "80 tap J"},
                 {{30, "server list", "サーバー一覧"},
                  {45, "online menu editing the address", "Enter で確定 / Escape で取り消し"},
                  {55, "online menu editing the address, its cursor bar shown",
                   "Enter で確定 / Escape で取り消し"},
                  {90, "waiting for the server", "サーバーの応答を待っています"},
                  {800, "failed attempt", "接続に失敗しました"}},
                 {}, "[LastSession]\nname=Ann\nconnect=localhost:" + port + "\n");
}

// The ghost's lead in the bottom-left corner, in both languages, beside the depth and the
// difficulty: the attempt stands still while the ghost digs out of sight.
TEST(ScreenLayout, TheGhostsLeadKeepsApartFromTheDepthCorner) {
    SceneClient client;
    ASSERT_TRUE(ghost_e2e::RecordBestRun(client)) << client.errors;
    const struct {
        const char* language;
        const char* marker;
    } languages[] = {{"ja", "ゴースト +"}, {"en", "Ghost +"}};
    for (const auto& language : languages) {
        client.WriteFile("save/settings.ini", ghost_e2e::AttemptSettings(true));
        ASSERT_EQ(client.Play({"5 tap J", "8 tap D", "10 tap D", "14 tap J"}, 301, {300},
                              {"--text-boxes", "--language", language.language}),
                  0)
            << client.errors;
        ExpectScreen(client.Path("shot300.png.boxes"),
                     std::string("play with the ghost's lead in ") + language.language,
                     language.marker);
    }
}

// A real server: the online pause menu over the start prompt, the hint of a vote key pressed with
// no vote open, the question before leaving the session, then the lost session.
TEST(ScreenLayout, TheOnlinePauseAndTheLostSessionKeepTheirTextsApart) {
    server_e2e::ServerFixture server({"--seed", "2"});
    ASSERT_TRUE(server.Started());
    online_e2e::ClientProcess bob("Bob", server.port);
    std::vector<std::string> script = online_e2e::ConnectFromTitle(10);
    script.push_back("150 tap ESC");  // the pause menu, before joining the play
    script.push_back("250 tap ESC");  // back to the play
    script.push_back("270 tap F1");   // a vote key with no vote open explains itself
    // The pause menu's last item, タイトルへ, asks first; Escape answers no, a second resumes.
    for (const char* line : {"320 tap ESC", "326 tap S", "333 tap S", "340 tap S", "350 tap S",
                             "360 tap J", "400 tap ESC", "420 tap ESC"}) {
        script.push_back(line);
    }
    bob.extraArguments = {"--text-boxes"};
    bob.Start(script, 30, 30000);
    ASSERT_TRUE(server.server->WaitForOutput("1P : Bob が入室", 60000)) << bob.Errors();
    ASSERT_TRUE(bob.WaitForShot(240, 60000));
    ExpectScreen(bob.Path("shot240.png.boxes"), "online pause menu", "Escape で再開");
    ASSERT_TRUE(bob.WaitForShot(300, 60000));
    ExpectScreen(bob.Path("shot300.png.boxes"), "vote keys' hint over the start prompt",
                 "/restart, /kick N, /diff N");
    ASSERT_TRUE(bob.WaitForShot(390, 60000));
    ExpectScreen(bob.Path("shot390.png.boxes"), "question before leaving the session",
                 "セッションを抜けてタイトルへ");
    ASSERT_TRUE(bob.WaitForShot(450, 60000));
    const int beforeStop = bob.LatestShotFrame();
    ASSERT_EQ(server.server->Stop(), 0);
    ASSERT_TRUE(bob.WaitForShot(beforeStop + 90, 60000));
    EXPECT_EQ(bob.Stop(), 0) << bob.Errors();
    // The server stopped in good order: the session ended, no fault of the connection.
    ExpectScreen(bob.LatestShot().string() + ".boxes", "lost session", "セッションが終了しました");
}

// Waits until the client has drawn the end screen a while (the caption fades in over about a
// second), then checks the latest picture: its texts apart, and the caption there.
void ExpectEndScreen(const online_e2e::ClientProcess& client, const char* name,
                     const std::string& caption) {
    constexpr int kCaptionShownFrames = 150;
    const int ended = client.LatestShotFrame();
    ASSERT_TRUE(client.WaitForShot(ended + kCaptionShownFrames, 60000)) << client.Errors();
    ExpectScreen(client.LatestShot().string() + ".boxes", name, caption);
}

// The clear screen: another participant (a bare peer) reports the last row, which ends the run
// for everyone in the clear.
TEST(ScreenLayout, TheClearScreenKeepsItsTextsApart) {
    server_e2e::ServerFixture server({"--seed", "2"});
    ASSERT_TRUE(server.Started());
    online_e2e::ClientProcess bob("Bob", server.port);
    bob.extraArguments = {"--text-boxes"};
    bob.Start(online_e2e::ConnectFromTitle(10), 30, 30000);
    ASSERT_TRUE(server.server->WaitForOutput("1P : Bob が入室", 60000)) << bob.Errors();
    server_e2e::FakeClient ann(server.port);
    ASSERT_EQ(ann.Join("Ann"), 1);
    PlayerStateMsg atTheEnd;
    atTheEnd.slot = 1;
    atTheEnd.presence = kPresenceInPlay;
    atTheEnd.x128 = EncodePosition(400);
    atTheEnd.y128 = EncodePosition(CellCentre(kEndDepth - 1));
    atTheEnd.deepestRow = kEndDepth - 1;
    atTheEnd.health16 = 1600;
    ann.Send(BuildPlayerState(atTheEnd));
    ASSERT_TRUE(server.server->WaitForOutput("ゲームクリア", 60000));
    ExpectEndScreen(bob, "clear", "End  Of  World");
    EXPECT_EQ(bob.Stop(), 0) << bob.Errors();
}

// A restart vote that passes ends the run with the status of a defeat; the end screen says what
// happened instead of "Defeated". Bob alone opens the vote from the chat line and votes yes (the
// vote key stops before the result has gone, so its hint for no open vote does not show).
TEST(ScreenLayout, TheEndOfARunVotedToRestartSaysSoAndKeepsItsTextsApart) {
    server_e2e::ServerFixture server({"--seed", "2"});
    ASSERT_TRUE(server.Started());
    online_e2e::ClientProcess bob("Bob", server.port);
    std::vector<std::string> script = online_e2e::ConnectFromTitle(10);
    for (const char* line :
         {"150 tap J", "200 tap ENTER", "205 text \"/restart\"", "210 tap ENTER"}) {
        script.push_back(line);
    }
    for (int frame = 230; frame < 400; frame += 20)
        script.push_back(std::to_string(frame) + " tap F1");
    bob.extraArguments = {"--text-boxes"};
    bob.Start(script, 30, 30000);
    ASSERT_TRUE(server.server->WaitForOutput("投票は可決された", 60000)) << bob.Errors();
    ASSERT_TRUE(server.server->WaitForOutput("ゲームをリセットする", 60000));
    ExpectEndScreen(bob, "end of a run voted to restart", "リスタート投票が可決");
    EXPECT_EQ(client_e2e::ReadText(bob.LatestShot().string() + ".boxes").find("Ｄｅｆｅａｔｅｄ"),
              std::string::npos);
    EXPECT_EQ(bob.Stop(), 0) << bob.Errors();
}

}  // namespace
