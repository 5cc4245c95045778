// The online menu and ./save/online.ini.
#include <gtest/gtest.h>

#include "client/online/online_frame.h"
#include "client/online/online_settings.h"
#include "kit/core/files.h"
#include "kit/system/key_codes.h"
#include "tests/client/online_fixture.h"

void KitKeyInputText(const std::string& text);
void KitKeyInputKey(int code);

namespace online_test {
namespace {

TEST(OnlineSettingsFile, ReadsOnlyTheLastSession) {
    const std::string text =
        "name=Early\n"  // before any section
        "[LastSession]\r\n"
        "name=Ann\r\n"
        "=nameless\n"
        "connect=192.0.2.5:1234\n"
        "other=1\n"
        "no equals sign\n"
        "[ServerList]\n"
        "name=Later\n"
        "connect=elsewhere\n";
    const OnlineSettings settings = ParseOnlineSettings(text);
    EXPECT_EQ(settings.name, "Ann");
    EXPECT_EQ(settings.address, "192.0.2.5:1234");
}

TEST(OnlineSettingsFile, DamagedFilesKeepTheDefaults) {
    for (const std::string& text :
         {std::string(), std::string("\0\xff\xfe[Last", 8), std::string("[LastSession] \nname=x\n"),
          std::string("[lastsession]\nname=x\n")}) {
        const OnlineSettings settings = ParseOnlineSettings(text);
        EXPECT_EQ(settings.name, "");
        EXPECT_EQ(settings.address, "localhost");
    }
}

TEST(OnlineSettingsFile, LongNamesAreCutToSixteenShiftJisBytes) {
    struct Case {
        const char* name;
        const char* kept;
    };
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"あいうえおかきくけ", "あいうえおかきく"},
        {"aあいうえおかきく", "aあいうえおかき"},   // the last character would split
        {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ"},  // half-width katakana take one byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseOnlineSettings(std::string("[LastSession]\nname=") + c.name).name, c.kept);
    }
}

// A huge address would be kept, shown and written back for ever; it is cut to its field.
TEST(OnlineSettingsFile, LongAddressesAreCutToTheirField) {
    const std::string huge(1000000, 'a');
    const OnlineSettings settings = ParseOnlineSettings("[LastSession]\nconnect=" + huge + "\n");
    EXPECT_EQ(settings.address, huge.substr(0, kAddressFieldBytes));
    EXPECT_EQ(ParseOnlineSettings("[LastSession]\nconnect=192.0.2.5:1234\n").address,
              "192.0.2.5:1234");
}

TEST(OnlineSettingsFile, WrittenWithAnEmptyServerListThenTheRecentServers) {
    EXPECT_EQ(FormatOnlineSettings({"Ann", "localhost:7000", {}}),
              "[LastSession]\nname=Ann\nconnect=localhost:7000\n\n[ServerList]\n\n"
              "[RecentServers]\n\n");
    EXPECT_EQ(FormatOnlineSettings({"Ann", "a", {"b:1", "c"}}),
              "[LastSession]\nname=Ann\nconnect=a\n\n[ServerList]\n\n"
              "[RecentServers]\nserver1=b:1\nserver2=c\n\n");
}

TEST(OnlineSettingsFile, RecentServersInNumberOrderWithoutDamagedOnes) {
    const std::string tooLong(kAddressFieldBytes + 1, 'x');
    const OnlineSettings settings = ParseOnlineSettings(
        "[LastSession]\nname=Ann\nserver1=not here\n"
        "[RecentServers]\r\n"
        "server3=third:3\r\n"
        "server1=first\n"
        "server2=\n"       // empty
        "server4=first\n"  // a duplicate
        "server5=" +
        tooLong +
        "\n"
        "server9=ninth\n"  // beyond the eight
        "server0=zeroth\n"
        "server10=tenth\n"
        "server8=eighth\n"
        "name=Bob\n");  // a last-session key in the wrong section
    EXPECT_EQ(settings.recent, (std::vector<std::string>{"first", "third:3", "eighth"}));
    EXPECT_EQ(settings.name, "Ann");
    // A file without them (as older clients write it) keeps the list held.
    EXPECT_EQ(ParseOnlineSettings("[LastSession]\nname=Ann\n", {"", "localhost", {"kept"}}).recent,
              std::vector<std::string>{"kept"});
}

class OnlineMenuTest : public OnlineWorld {
  protected:
    static constexpr int kDecideKey = 36;  // J: Dig of the first key set
    static constexpr int kDownKey = 31;    // S
    static constexpr int kLeftKey = 30;    // A

    // One menu frame with these keys pressed.
    void Frame(std::initializer_list<int> keys = {}) {
        keyHold.fill(0);
        for (int code : keys) keyHold[code] = 1;
        OnlineMenuLogic();
        ++frameState.sceneFrames;
    }
    void Open() {
        OpenOnlineMenuFromTitle();
        ASSERT_EQ(frameState.scene, SceneOnlineMenu);
    }
};

TEST_F(OnlineMenuTest, SettingsSurviveARun) {
    EXPECT_FALSE(IsFolder("save"));
    LoadOnlineSettings("save/online.ini");  // missing: defaults, and the folder is made
    EXPECT_TRUE(IsFolder("save"));
    EXPECT_EQ(onlineMenu.addressText, "localhost");
    onlineMenu.nameText = "ゆうしゃ";
    onlineMenu.addressText = "192.0.2.5:1234";
    ASSERT_TRUE(SaveOnlineSettings("save/online.ini"));
    onlineMenu = OnlineMenu{};
    LoadOnlineSettings("save/online.ini");
    EXPECT_EQ(onlineMenu.nameText, "ゆうしゃ");
    EXPECT_EQ(onlineMenu.addressText, "192.0.2.5:1234");
}

TEST_F(OnlineMenuTest, EnterKeepsAnEditAndEscapeRestoresTheName) {
    onlineMenu.nameText = "Ann";
    Open();
    Frame({kDecideKey});  // edit the name
    ASSERT_EQ(onlineMenu.editing, 1);
    EXPECT_TRUE(frameState.textInputActive);
    KitKeyInputText("ie");
    KitKeyInputKey(kKeyEnter);
    Frame({kKeyEnter});
    EXPECT_EQ(onlineMenu.nameText, "Annie");
    EXPECT_FALSE(frameState.textInputActive);
    EXPECT_EQ(onlineMenu.editing, 0);

    Frame();
    Frame({kDecideKey});
    KitKeyInputText("xyz");
    KitKeyInputKey(kKeyEscape);
    Frame();
    EXPECT_EQ(onlineMenu.nameText, "Annie");
    EXPECT_EQ(GetKeyInputString(onlineMenu.nameInput), "Annie");
    EXPECT_FALSE(frameState.textInputActive);
}

TEST_F(OnlineMenuTest, AFailedAttemptWaitsThirtyFramesBeforeOk) {
    onlineMenu.addressText = "localhost:0";  // no server can answer on port 0
    Open();
    Frame({kDownKey});
    Frame({kDownKey});
    ASSERT_EQ(onlineMenu.selection, ItemConnect);
    Frame({kDecideKey});
    EXPECT_EQ(onlineMenu.state, MenuWaiting);
    EXPECT_EQ(session.state, SessionConnecting);
    session.state = SessionIdle;  // as after the ten-second time-out
    session.endReason = EndTimedOut;
    Frame();
    EXPECT_EQ(onlineMenu.state, MenuFailed);
    for (int frame = 1; frame <= kEndScreenHoldFrames; ++frame) {
        Frame({kDecideKey});
        ASSERT_FALSE(onlineMenu.closed) << frame;
    }
    Frame({kDecideKey});
    EXPECT_TRUE(onlineMenu.closed);
    EXPECT_EQ(frameState.scene, SceneTitle);
    EXPECT_EQ(onlineMenu.nameInput, -1);
}

TEST_F(OnlineMenuTest, AnUnresolvableAddressFailsWithItsOwnReason) {
    session.resolveHost = [](const char*, IPDATA*) { return -1; };
    session.endReason = EndDisconnected;  // as the previous session ended
    onlineMenu.addressText = "nowhere.invalid";
    Open();
    onlineMenu.selection = ItemConnect;
    Frame({kDecideKey});
    for (int frame = 0; frame < 2000 && onlineMenu.state == MenuWaiting; ++frame) {
        usleep(1000);
        Pump();
        Frame();
    }
    EXPECT_EQ(onlineMenu.state, MenuFailed);
    EXPECT_EQ(FailedAttemptText(session.endReason), "接続先の名前が見つかりません");
}

TEST_F(OnlineMenuTest, TheArrowKeysOfferTheRecentServersInTheAddressField) {
    onlineMenu.addressText = "typed";
    onlineMenu.recentServers = {"newest:1", "older:2"};
    Open();
    Frame({kDownKey});
    ASSERT_EQ(onlineMenu.selection, ItemAddress);
    Frame({kDecideKey});
    ASSERT_EQ(onlineMenu.editing, 1);
    struct Step {
        int key;
        const char* shown;
    };
    const Step steps[] = {{kKeyUp, "newest:1"},   {kKeyUp, "older:2"}, {kKeyUp, "older:2"},
                          {kKeyDown, "newest:1"}, {kKeyDown, "typed"}, {kKeyDown, "typed"},
                          {kKeyUp, "newest:1"}};
    for (const Step& step : steps) {
        Frame({step.key});
        EXPECT_EQ(GetKeyInputString(onlineMenu.addressInput), step.shown);
    }
    // The letters of a key set's Up and Down are typed, not taken as arrows.
    Frame({kDownKey});
    EXPECT_EQ(GetKeyInputString(onlineMenu.addressInput), "newest:1");
    KitKeyInputKey(kKeyEnter);
    Frame({kKeyEnter});
    EXPECT_EQ(onlineMenu.addressText, "newest:1");
}

TEST(OnlineMenuRecent, AJoinedServerComesFirstOnceAndEightAreKept) {
    onlineMenu = OnlineMenu{};
    for (const char* address : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "c"})
        RememberServer(address);
    EXPECT_EQ(onlineMenu.recentServers,
              (std::vector<std::string>{"c", "i", "h", "g", "f", "e", "d", "b"}));
    onlineMenu = OnlineMenu{};
}

TEST_F(OnlineMenuTest, TheFailedScreenGoesBackOrReconnectsWithTheSameNameAndAddress) {
    onlineMenu.nameText = "Ann";
    onlineMenu.addressText = "localhost:" + std::to_string(server.port);
    Open();
    onlineMenu.selection = ItemConnect;
    Frame({kDecideKey});
    ASSERT_EQ(server.ReceivedOfKind(KindHello).size(), 1u);
    server.Send(BuildJoinReply(RefusedBanned, -1, 1));
    PumpSoon();
    Frame();
    ASSERT_EQ(onlineMenu.state, MenuFailed);
    EXPECT_EQ(FailedAttemptText(session.endReason), "BAN されています");
    EXPECT_EQ(onlineMenu.endChoice, ChoiceBack);
    for (int frame = 0; frame < kEndScreenHoldFrames; ++frame) Frame();

    // Left and OK reconnect.
    Frame({kLeftKey});
    EXPECT_EQ(onlineMenu.endChoice, ChoiceReconnect);
    Frame({kDecideKey});
    EXPECT_EQ(onlineMenu.state, MenuWaiting);
    ASSERT_EQ(server.ReceivedOfKind(KindHello).size(), 1u);
    server.Send(BuildJoinReply(RefusedFull, -1, 1));
    PumpSoon();
    Frame();
    ASSERT_EQ(onlineMenu.state, MenuFailed);
    EXPECT_EQ(onlineMenu.endChoice, ChoiceBack);  // each screen starts on going back

    // R reconnects in one press; the join goes through with the same name.
    for (int frame = 0; frame < kEndScreenHoldFrames; ++frame) Frame();
    Frame({kKeyR});
    ASSERT_EQ(server.ReceivedOfKind(KindHello).size(), 1u);
    server.Send(BuildJoinReply(2, -1, 1));
    PumpSoon();
    EXPECT_TRUE(frameState.onlineActive);
    EXPECT_EQ(Player(2).name, "Ann");
    EXPECT_EQ(onlineMenu.recentServers, std::vector<std::string>{onlineMenu.addressText});
}

TEST_F(OnlineMenuTest, AnAcceptedJoinLeavesForPlay) {
    onlineMenu.nameText = "";
    onlineMenu.addressText = "localhost:" + std::to_string(server.port);
    Open();
    onlineMenu.selection = ItemConnect;
    Frame({kKeyEnter});  // the chat key counts as OK here
    ASSERT_EQ(onlineMenu.state, MenuWaiting);
    usleep(2000);
    ASSERT_EQ(server.ReceivedOfKind(KindHello).size(), 1u);
    server.Send(BuildJoinReply(4, -1, 1));
    PumpSoon();
    EXPECT_TRUE(frameState.onlineActive);
    EXPECT_EQ(frameState.scene, ScenePlay);
    EXPECT_TRUE(onlineMenu.closed);
    EXPECT_EQ(onlineMenu.nameInput, -1);
    EXPECT_EQ(Player(4).name, "Nameless 5");
}

TEST_F(OnlineMenuTest, BackReturnsToTheTitle) {
    Open();
    onlineMenu.selection = ItemBack;
    Frame({kDecideKey});
    EXPECT_TRUE(onlineMenu.closed);
    EXPECT_EQ(frameState.scene, SceneTitle);
}

}  // namespace
}  // namespace online_test
