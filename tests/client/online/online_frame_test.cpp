// The online parts of the client's frame: the play scene's sends, the spectator camera and
// leaving with the quit key.
#include "client/app/online_frame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/app/scene_machine.h"
#include "kit/core/clock.h"
#include "tests/client/online_fixture.h"
#include "world/map.h"

namespace online_test {
namespace {

class OnlineFrame : public OnlineWorld {
  protected:
    void SetUp() override {
        OnlineWorld::SetUp();
        JoinAs(0, 10);
        usleep(2000);
        server.Received();
    }
    std::map<int, int> CountSent() {
        usleep(3000);
        std::map<int, int> counts;
        for (const Datagram& d : server.Received()) ++counts[d[0]];
        return counts;
    }
};

TEST_F(OnlineFrame, ThePlaySceneSendsOnItsSchedule) {
    for (int frame = 0; frame < 200; ++frame) OnlinePlayStep();
    auto counts = CountSent();
    EXPECT_EQ(counts[KindPlayerState], 23);   // frames 0, 9, ..., 198
    EXPECT_EQ(counts[KindPlayerProfile], 2);  // frames 4 and 185
    EXPECT_EQ(counts[KindBandRequest], 38);   // two scans on frames 0, 11, ..., 198
    EXPECT_EQ(counts[KindDied], 0);

    Player(0).dead = 1;
    OnlinePlayStep();
    OnlinePlayStep();
    Player(0).dead = 0;
    OnlinePlayStep();
    counts = CountSent();
    EXPECT_EQ(counts[KindDied], 1);
    EXPECT_EQ(counts[KindRevived], 1);
}

TEST_F(OnlineFrame, TheBandScansAskForTheFirstMissingBandNearTheViewAndTheDepth) {
    session.bandCountdown = 0;
    map.drawCameraY = 100 * 32;  // the camera scan starts at row 70: band 3
    map.reachedRow = 500;        // the depth scan starts at row 470: band 23
    map.bandLoaded[3] = 1;
    RequestMissingBands();
    usleep(2000);
    std::vector<int> bands;
    for (const Datagram& d : server.ReceivedOfKind(KindBandRequest)) bands.push_back(d[1]);
    EXPECT_EQ(bands, (std::vector<int>{4, 23}));

    // With nothing missing, a quiet map is not fetched again; a band where another player was
    // heard digging is, so a lost break of theirs does not stay on this map.
    for (int band : {4, 5, 6, 7, 23, 24, 25, 26, 27}) map.bandLoaded[band] = 1;
    for (int scan = 0; scan < 20; ++scan) RequestMissingBands();
    usleep(2000);
    EXPECT_TRUE(server.ReceivedOfKind(KindBandRequest).empty());
    session.bandRefresh.NoteDigAt(25 * BandRows + 3, GetNowCount());
    for (int scan = 0; scan < 20; ++scan) RequestMissingBands();
    usleep(2000);
    bands.clear();
    for (const Datagram& d : server.ReceivedOfKind(KindBandRequest)) bands.push_back(d[1]);
    EXPECT_EQ(bands, (std::vector<int>{25}));
}

TEST_F(OnlineFrame, ALocalPlayerWhoCannotBeFollowedSpectatesTheOthers) {
    for (int index : {2, 5}) {
        Player(index).joined = true;
        Player(index).y = Player(index).deepestY = 1000 * index;
    }
    map.reachedRow = 10;
    map.deepestY = 0;
    auto followedY = [] { return map.cameraY + 288; };  // a change of player snaps the camera
    auto frame = [&](int leftHold, int rightHold) {
        keyHold[keySets[0][ActionLeft]] = leftHold;
        keyHold[keySets[0][ActionRight]] = rightHold;
        FollowOnlineCamera();
    };
    frame(0, 0);
    EXPECT_EQ(followedY(), 2000);  // the next joined player after the local one
    const double before = map.cameraY;
    frame(0, 0);
    EXPECT_EQ(map.cameraY, before);  // the same player: no snap, and it is inside the band
    frame(0, 1);
    EXPECT_EQ(followedY(), 5000);
    frame(0, 1);
    EXPECT_EQ(followedY(), 2000);  // round past slot 7
    frame(1, 0);
    EXPECT_EQ(followedY(), 5000);
    EXPECT_EQ(map.drawCameraY, map.cameraY);  // the view jumps with the change

    Player(0).joined = true;  // the local player joins and is followed again
    Player(0).y = Player(0).deepestY = 300;
    frame(0, 0);
    EXPECT_EQ(followedY(), 300);
}

TEST_F(OnlineFrame, WithNobodyToFollowTheCameraStays) {
    map.reachedRow = 10;
    map.cameraY = 123;
    FollowOnlineCamera();
    EXPECT_EQ(map.cameraY, 123);
    map.reachedRow = -1;
    FollowOnlineCamera();
    EXPECT_EQ(map.cameraY, 123);
}

TEST_F(OnlineFrame, HoldingTheQuitKeyLeavesOnceAfterNinetyFrames) {
    for (int held = 1; held <= 120; ++held) {
        keyHold[hotKeys.superend] = held;
        RunSceneMachine(false);
        if (held == 89) {
            EXPECT_TRUE(frameState.onlineActive);
        }
    }
    EXPECT_FALSE(frameState.onlineActive);
    EXPECT_EQ(frameState.scene, SceneTitle);
    EXPECT_EQ(CountSent()[KindDisconnect], 1);
    EXPECT_EQ(session.state, SessionIdle);
}

}  // namespace
}  // namespace online_test
