// The online menu and ./save/online.ini.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "client/app/online_frame.h"
#include "client/lobby/online_settings.h"
#include "kit/core/files.h"
#include "kit/core/write_failures.h"
#include "kit/system/key_codes.h"
#include "tests/client/online_fixture.h"

// Checks three things: the reading and writing of the settings text, the menu's behaviour frame by
// frame, and the order of the server rows. The text tests need no fixture. The menu tests press
// keys through Frame, which runs the menu logic once, while typed characters go in separately
// through the two functions declared here and are acted on in the next Frame. Tests that connect
// read the menu's datagrams from the fixture's server, send a reply and pump it in before
// checking. The menu, list, session and frame state are globals, so each step builds on what the
// one before left there.
void KitKeyInputText(const std::string& text);
void KitKeyInputKey(int code);

namespace online_test {
namespace {

// A key counts only inside its own section, so neither the name before the first header nor the
// one under ServerList replaces Ann. The CRLF endings must not end up in the values, and lines
// with an empty key, an unknown key or no equals sign are skipped without ending the section.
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
    // The length 8 is needed because the text starts with a zero byte; without it the string would
    // be empty and repeat the first case. The last two cases show that a section header has to
    // match exactly: a trailing space or lower-case letters make it another section, and its name
    // is not read.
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
    // The limit counts Shift-JIS bytes, not characters. Eight full-width kana fill it exactly,
    // since each takes two. With a leading "a", seven kana bring the total to 15 bytes, and the
    // eighth would need bytes 16 and 17, so it is dropped whole.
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
    // The cut keeps the start of the address; the second check shows that an address of ordinary
    // length passes unchanged.
    EXPECT_EQ(settings.address, huge.substr(0, kAddressFieldBytes));
    EXPECT_EQ(ParseOnlineSettings("[LastSession]\nconnect=192.0.2.5:1234\n").address,
              "192.0.2.5:1234");
}

TEST(OnlineSettingsFile, WrittenWithAnEmptyServerListThenTheRecentServers) {
    // The braces hold name, address, recent servers and favourites, in that order. The ServerList
    // and RecentServers headers are written even with nothing under them, while the favourites'
    // header is left out when there are none. Entries are numbered from 1.
    EXPECT_EQ(FormatOnlineSettings({"Ann", "localhost:7000", {}, {}}),
              "[LastSession]\nname=Ann\nconnect=localhost:7000\n\n[ServerList]\n\n"
              "[RecentServers]\n\n");
    EXPECT_EQ(FormatOnlineSettings({"Ann", "a", {"b:1", "c"}, {}}),
              "[LastSession]\nname=Ann\nconnect=a\n\n[ServerList]\n\n"
              "[RecentServers]\nserver1=b:1\nserver2=c\n\n");
}

// The favourites follow every section an older client knows; a file without them has none.
TEST(OnlineSettingsFile, FavouritesInASectionAfterTheRecentServers) {
    const OnlineSettings settings{"Ann", "a", {"b:1"}, {"fav:2", "192.0.2.9:51203"}};
    const std::string text = FormatOnlineSettings(settings);
    EXPECT_EQ(text,
              "[LastSession]\nname=Ann\nconnect=a\n\n[ServerList]\n\n"
              "[RecentServers]\nserver1=b:1\n\n"
              "[FavouriteServers]\nserver1=fav:2\nserver2=192.0.2.9:51203\n\n");
    // Reading the written text back must give the same lists in the same order, so the writer and
    // the parser have to change together.
    const OnlineSettings read = ParseOnlineSettings(text);
    EXPECT_EQ(read.recent, settings.recent);
    EXPECT_EQ(read.favourites, settings.favourites);
    EXPECT_TRUE(ParseOnlineSettings("[RecentServers]\nserver1=b:1\n").favourites.empty());

    struct Case {
        const char* key;
        bool kept;
    };
    // A key is "server" in lower case followed by a number from 1 to 16, with no leading zero and
    // nothing after it. The value is the same in each case, so the key alone decides whether the
    // entry is kept.
    const Case cases[] = {{"server1", true},  {"server16", true},   {"server17", false},
                          {"server0", false}, {"server01", false},  {"server1x", false},
                          {"server", false},  {"server100", false}, {"Server2", false}};
    for (const Case& c : cases) {
        const OnlineSettings one =
            ParseOnlineSettings(std::string("[FavouriteServers]\n") + c.key + "=here\n");
        EXPECT_EQ(one.favourites.size(), c.kept ? 1u : 0u) << c.key;
    }
}

TEST(OnlineSettingsFile, RecentServersInNumberOrderWithoutDamagedOnes) {
    // One byte over the field. An overlong entry in the server list is dropped whole, unlike the
    // connect address, which is cut to fit.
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
    // The numbers give the order, not the lines: server1 comes before server3 although it is
    // written later. Dropped entries leave no gaps, so 1, 3 and 8 become the first three places.
    // The server1 under LastSession is ignored, as is the name under RecentServers.
    EXPECT_EQ(settings.recent, (std::vector<std::string>{"first", "third:3", "eighth"}));
    EXPECT_EQ(settings.name, "Ann");
    // A file without them (as older clients write it) keeps the list held.
    EXPECT_EQ(
        ParseOnlineSettings("[LastSession]\nname=Ann\n", {"", "localhost", {"kept"}, {}}).recent,
        std::vector<std::string>{"kept"});
}

// Fixture for the menu tests. The key constants are indexes into keyHold and must match the
// bindings of the first key set, or the presses would reach no action.
class OnlineMenuTest : public OnlineWorld {
  protected:
    static constexpr int kDecideKey = 36;  // J: Dig of the first key set
    static constexpr int kDownKey = 31;    // S
    static constexpr int kLeftKey = 30;    // A

    // One menu frame with these keys pressed.
    void Frame(std::initializer_list<int> keys = {}) {
        // Keys that are not listed count as released. A listed key has a hold of 1 in each call,
        // so two calls in a row with Down move the selection twice rather than once with a longer
        // hold.
        keyHold.fill(0);
        for (int code : keys) keyHold[code] = 1;
        OnlineMenuLogic();
        ++frameState.sceneFrames;
    }
    // The online menu's form, reached from the list page by Tab with the address left as it was.
    void Open() {
        // The ASSERT lines end only this helper when they fail, not the test that called it, so a
        // test may run on from a half-opened menu.
        OpenOnlineMenuFromTitle();
        ASSERT_EQ(frameState.scene, SceneOnlineMenu);
        ASSERT_EQ(onlineMenu.state, MenuServerList);
        Frame({kTabKey});
        ASSERT_EQ(onlineMenu.state, MenuEntering);
        // Tab opens the form with the address already being edited. Escape ends that edit, but the
        // menu notices only in the next Frame, which is why editing is checked after it.
        KitKeyInputKey(kKeyEscape);
        Frame();
        ASSERT_EQ(onlineMenu.editing, 0);
        onlineMenu.selection = ItemName;
    }
    // Frames until done holds, waiting a little between them for loopback answers.
    bool FramesUntil(const std::function<bool()>& done) {
        // Gives up after 1000 frames, each with a sleep of at least a millisecond, and then
        // returns the result of a last check. No frame is run if the condition already holds, and
        // no keys are pressed while waiting.
        for (int frame = 0; frame < 1000; ++frame) {
            if (done()) return true;
            usleep(1000);
            Frame();
        }
        return done();
    }
    static constexpr int kTabKey = 15;
    static constexpr int kFavouriteKey = 33;  // F
    static constexpr int kBackKey = 14;       // BackSpace
};

TEST_F(OnlineMenuTest, SettingsSurviveARun) {
    // Needs a working folder without an earlier save folder, or the check that loading creates it
    // would prove nothing.
    EXPECT_FALSE(IsFolder("save"));
    LoadOnlineSettings("save/online.ini");  // missing: defaults, and the folder is made
    EXPECT_TRUE(IsFolder("save"));
    EXPECT_EQ(onlineMenu.addressText, "localhost");
    onlineMenu.nameText = "ゆうしゃ";
    onlineMenu.addressText = "192.0.2.5:1234";
    ASSERT_TRUE(SaveOnlineSettings("save/online.ini"));
    // A fresh menu stands in for a restart, so the values checked below can only have come from
    // the file.
    onlineMenu = OnlineMenu{};
    LoadOnlineSettings("save/online.ini");
    EXPECT_EQ(onlineMenu.nameText, "ゆうしゃ");
    EXPECT_EQ(onlineMenu.addressText, "192.0.2.5:1234");
}

// A favourite, a forgotten recent server, a new name: each is in the file at once, written once
// per change; a save that fails is reported once, not every frame.
TEST_F(OnlineMenuTest, ChangesAreSavedAtOnceAndOnlyOnce) {
    LoadOnlineSettings("save/online.ini");
    SaveOnlineSettingsWhenChanged("save/online.ini");
    EXPECT_FALSE(IsFile("save/online.ini"));  // nothing changed: nothing written
    RememberServer("192.0.2.1");
    ToggleFavourite("192.0.2.2");
    SaveOnlineSettingsWhenChanged("save/online.ini");
    std::string text;
    ASSERT_TRUE(ReadSettingsFile("save/online.ini", &text));
    EXPECT_NE(text.find("[RecentServers]\nserver1=192.0.2.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[FavouriteServers]\nserver1=192.0.2.2\n"), std::string::npos) << text;

    // With the file gone, a needless write would show up as the file coming back.
    std::remove("save/online.ini");
    SaveOnlineSettingsWhenChanged("save/online.ini");
    EXPECT_FALSE(IsFile("save/online.ini"));  // already saved
    onlineMenu.nameText = "Bo";
    SaveOnlineSettingsWhenChanged("save/online.ini");
    ASSERT_TRUE(ReadSettingsFile("save/online.ini", &text));
    EXPECT_NE(text.find("name=Bo\n"), std::string::npos) << text;

    std::string failed;
    // Empties the list of failures left by earlier work, so the one taken below belongs to this
    // test.
    while (TakeWriteFailure(&failed)) {
    }
    // Makes a change, so that a save is due again. The plain file named "file" then stands where
    // the folder would have to be, and the save cannot succeed.
    ForgetRecentServer("192.0.2.1");
    ASSERT_TRUE(WriteFileAtomically("file", "where a folder would be made"));
    for (int frame = 0; frame < 3; ++frame) SaveOnlineSettingsWhenChanged("file/online.ini");
    ASSERT_TRUE(TakeWriteFailure(&failed));
    EXPECT_EQ(failed, "file/online.ini");
    EXPECT_FALSE(TakeWriteFailure(&failed));
}

TEST_F(OnlineMenuTest, EnterKeepsAnEditAndEscapeRestoresTheName) {
    onlineMenu.nameText = "Ann";
    Open();
    Frame({kDecideKey});  // edit the name
    ASSERT_EQ(onlineMenu.editing, 1);
    EXPECT_TRUE(frameState.textInputActive);
    // The text is added at the end of the current name: "Ann" and "ie" give "Annie".
    KitKeyInputText("ie");
    KitKeyInputKey(kKeyEnter);
    // Enter reaches the menu both as the end of the text input and as a pressed key. It also works
    // as OK in this menu, so the checks below make sure that the same press does not open the edit
    // again.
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
    // Escape has to restore the input's own text as well as the stored name, or the next edit
    // would start from "Anniexyz".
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
    // Setting the session by hand saves the wait. The reason is set along with the state, as a
    // real time-out would leave both.
    session.state = SessionIdle;  // as after the ten-second time-out
    session.endReason = EndTimedOut;
    Frame();
    EXPECT_EQ(onlineMenu.state, MenuFailed);
    // OK is pressed in each frame of the hold and must be ignored every time; only the press after
    // it closes the menu. With a hold of 30, presses 1 to 30 do nothing and the 31st returns to
    // the title.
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
    // A stale reason is put in place so that the text checked at the end must come from the failed
    // lookup and not from what was there before.
    session.endReason = EndDisconnected;  // as the previous session ended
    onlineMenu.addressText = "nowhere.invalid";
    Open();
    onlineMenu.selection = ItemConnect;
    Frame({kDecideKey});
    // The failure may take some frames to arrive, so the loop pumps until the menu stops waiting,
    // with a bound that keeps a broken lookup from hanging the test.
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
    // Up moves towards older servers and stops at the oldest; Down comes back and stops at the
    // text that was typed, which is not lost by browsing. The last step leaves "newest:1" in the
    // field for the checks after the loop.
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
    // After "i" the list holds i to b, as the ninth address pushed out "a". Joining "c" again
    // moves it to the front instead of adding it twice, so "b" keeps its place.
    for (const char* address : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "c"})
        RememberServer(address);
    EXPECT_EQ(onlineMenu.recentServers,
              (std::vector<std::string>{"c", "i", "h", "g", "f", "e", "d", "b"}));
    // This test has no fixture to reset the global menu, so it clears it before and after itself.
    onlineMenu = OnlineMenu{};
}

TEST_F(OnlineMenuTest, TheFailedScreenGoesBackOrReconnectsWithTheSameNameAndAddress) {
    onlineMenu.nameText = "Ann";
    onlineMenu.addressText = "localhost:" + std::to_string(server.port);
    Open();
    onlineMenu.selection = ItemConnect;
    Frame({kDecideKey});
    // Reading takes the datagrams out of the server's queue, so a count of one here and after each
    // reconnect means one new Hello per attempt.
    ASSERT_EQ(server.ReceivedOfKind(KindHello).size(), 1u);
    // The first argument is either a refusal code, as here, or the slot given to the player, as in
    // the accepted reply further down.
    server.Send(BuildJoinReply(kRefusedBanned, -1, 1));
    PumpSoon();
    Frame();
    ASSERT_EQ(onlineMenu.state, MenuFailed);
    EXPECT_EQ(FailedAttemptText(session.endReason), "BAN されています");
    EXPECT_EQ(onlineMenu.endChoice, ChoiceBack);
    // Lets the hold pass without keys, since the screen does not take the presses below until it
    // is over.
    for (int frame = 0; frame < kEndScreenHoldFrames; ++frame) Frame();

    // Left and OK reconnect.
    Frame({kLeftKey});
    EXPECT_EQ(onlineMenu.endChoice, ChoiceReconnect);
    Frame({kDecideKey});
    EXPECT_EQ(onlineMenu.state, MenuWaiting);
    ASSERT_EQ(server.ReceivedOfKind(KindHello).size(), 1u);
    server.Send(BuildJoinReply(kRefusedFull, -1, 1));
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
    // The address is listed once, although it took three attempts to join.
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
    // An empty name is replaced by one numbered from the slot, counting from 1: slot 4 gives 5.
    EXPECT_EQ(Player(4).name, "Nameless 5");
}

TEST_F(OnlineMenuTest, BackReturnsToTheListPageAndThenToTheTitle) {
    Open();
    onlineMenu.selection = ItemBack;
    Frame({kDecideKey});
    EXPECT_FALSE(onlineMenu.closed);
    EXPECT_EQ(onlineMenu.state, MenuServerList);
    EXPECT_TRUE(serverList.open);
    // BackSpace on the list page closes the whole menu, whereas the form's Back item went up only
    // one page.
    Frame({kBackKey});
    EXPECT_TRUE(onlineMenu.closed);
    EXPECT_FALSE(serverList.open);  // nothing more is sent
    EXPECT_EQ(frameState.scene, SceneTitle);
}

// The page against a server on a scanned port: it is asked at once, its answers fill a row, and
// the page's keys add a favourite, forget a recent server and join with the name asked first.
TEST_F(OnlineMenuTest, TheListPageShowsAnAnsweringServerAndItsKeysWork) {
    // Whether a row is waiting or silent depends on elapsed time, so the test moves the clock
    // itself instead of sleeping through that time.
    UseVirtualClock(true);
    serverList.basePort = server.port;
    onlineMenu.recentServers = {"localhost:1"};  // nobody answers there
    OpenOnlineMenuFromTitle();
    ASSERT_EQ(onlineMenu.state, MenuServerList);
    // Taken before the first Frame, so these datagrams were sent by opening the page.
    std::vector<Datagram> asked = server.Received();
    auto count = [&](int kind) {
        return std::count_if(asked.begin(), asked.end(),
                             [&](const Datagram& d) { return d[0] == kind; });
    };
    EXPECT_GE(count(KindHello), 1);
    // Each Hello is paired with a request for details. The loop below checks that these Hellos ask
    // for information only, so that looking at the list never joins a server.
    EXPECT_EQ(count(KindHello), count(KindDetailsRequest));
    for (const Datagram& d : asked) {
        if (d[0] == KindHello) {
            EXPECT_EQ(ParseHello(d)->request, kHelloInformation);
        }
        if (d[0] == KindDetailsRequest) {
            EXPECT_TRUE(IsDetailsRequest(d));
        }
    }
    server.Send(BuildServerInfo({ProtocolVersion, 8, 120, 2, 3}));
    server.Send(BuildDetails({"Test Mine", "深い"}));
    const std::string found = "127.0.0.1:" + std::to_string(server.port);
    ASSERT_TRUE(FramesUntil([&] {
        // The name comes in the details, a separate datagram from the server information, so a row
        // can exist before its name is known.
        return !serverList.rows.empty() && serverList.rows[0].address == found &&
               !serverList.rows[0].details.name.empty();
    }));
    for (int i = 0; i < 70; ++i) AdvanceVirtualClock();  // past the second a row is waited for
    Frame();
    ASSERT_EQ(serverList.rows.size(), 2u);
    const ServerRow& mine = serverList.rows[0];
    EXPECT_EQ(RowTitle(mine), "Test Mine");
    EXPECT_EQ(mine.info.activeCount, 3);
    EXPECT_EQ(mine.info.difficulty, 2);
    EXPECT_EQ(RowState(mine, GetNowCount()), RowAnswering);
    EXPECT_EQ(serverList.rows[1].address, "localhost:1");
    EXPECT_EQ(RowState(serverList.rows[1], GetNowCount()), RowSilent);

    Frame({kDownKey});
    EXPECT_EQ(onlineMenu.pageChoice, found);
    Frame({kFavouriteKey});
    EXPECT_EQ(onlineMenu.favouriteServers, std::vector<std::string>{found});
    Frame();
    Frame({kFavouriteKey});
    EXPECT_TRUE(onlineMenu.favouriteServers.empty());
    Frame();
    // The third press makes the server a favourite again, so the end of the test can check that
    // forgetting another server and joining this one leave it in place.
    Frame({kFavouriteKey});
    // Delete forgets the recent server; it is also a key set's Jump, yet the page stays.
    Frame({kDownKey});
    EXPECT_EQ(onlineMenu.pageChoice, "localhost:1");
    Frame({kKeyDelete});
    EXPECT_TRUE(onlineMenu.recentServers.empty());
    EXPECT_EQ(onlineMenu.state, MenuServerList);
    // The silent row was there only because it was a recent server, so it goes with that entry;
    // the answering one stays.
    ASSERT_EQ(serverList.rows.size(), 1u);

    // Enter asks the name, and Enter there joins the chosen server.
    onlineMenu.pageChoice = found;
    Frame({kKeyEnter});
    ASSERT_EQ(onlineMenu.state, MenuEntering);
    EXPECT_EQ(onlineMenu.selection, ItemName);
    EXPECT_EQ(onlineMenu.editing, 1);
    EXPECT_EQ(onlineMenu.addressText, found);
    EXPECT_EQ(onlineMenu.serverName, "Test Mine");
    EXPECT_FALSE(serverList.open);
    // Clears out the list page's queries, so the Hello counted below can only be the join.
    server.Received();
    KitKeyInputText("Ann");
    KitKeyInputKey(kKeyEnter);
    Frame({kKeyEnter});
    // When the name is asked on the way from the list page, one Enter both keeps the name and
    // connects, with no separate press on the connect item.
    EXPECT_EQ(onlineMenu.state, MenuWaiting);
    EXPECT_EQ(onlineMenu.nameText, "Ann");
    ASSERT_EQ(server.ReceivedOfKind(KindHello).size(), 1u);
    EXPECT_EQ(onlineMenu.favouriteServers, std::vector<std::string>{found});
}

TEST(ServerListOrder, AnsweringByPingThenPlayersThenWaitingThenSilent) {
    const int now = 100000;
    auto row = [&](const char* address, int answeredAgo, int ping, int players) {
        ServerRow r;
        r.address = address;
        r.since = now - 500;
        // A last answer of -1 means that the server has never answered. The waiting row is told
        // from the silent ones by this and by having been listed for only 500.
        r.lastAnswerAt = answeredAgo < 0 ? -1 : now - answeredAgo;
        r.pingMs = ping;
        r.info.activeCount = players;
        return r;
    };
    std::vector<ServerRow> rows = {
        row("silent", 9000, 1, 8), row("waiting", -1, 0, 0),   row("slow", 10, 80, 1),
        row("fast few", 10, 5, 1), row("fast many", 10, 5, 6), row("old silent", 5000, 2, 0),
    };
    SortServerRows(rows, now);
    std::vector<std::string> order;
    for (const ServerRow& r : rows) order.push_back(r.address);
    // Rows with a recent answer come first, by ping: 5 before 80, and at equal ping six players
    // before one. The silent rows stay last although their pings of 1 and 2 are the lowest and one
    // of them shows eight players, so old figures cannot lift a server that has stopped answering.
    EXPECT_EQ(order, (std::vector<std::string>{"fast many", "fast few", "slow", "waiting",
                                               "old silent", "silent"}));
}

}  // namespace
}  // namespace online_test
