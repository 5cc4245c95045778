/*
 * Steps particles, dust and animations by hand and checks their movement, lifetime and frames. The
 * objects live on the stack, outside the object lists, so the tests raise age after an update
 * themselves where lifetime or frame depends on it.
 */
#include <gtest/gtest.h>

#include "client/world/dup_anim.h"
#include "client/world/mine_dust.h"
#include "client/world/object_lists.h"
#include "client/world/particle.h"

namespace {

struct EffectsTest : testing::Test {
    void TearDown() override {
        for (auto* list : {&actors, &effects, &pendingActors, &pendingEffects}) {
            for (CObject* object : *list) delete object;
            list->clear();
        }
    }
    // Runs update passes until the object ends itself; returns the number of its updates.
    static int UpdatesUntilEnded(CObject& object) {
        // Counts from 1 and gives up with -1 after 999 updates, so an object that never ends fails
        // the test instead of hanging it.
        for (int update = 1; update < 1000; ++update) {
            object.Update();
            ++object.age;
            if (object.removal != 0) return update;
        }
        return -1;
    }
};

TEST_F(EffectsTest, PlainParticleMovesByItsAcceleration) {
    CParticle particle(10, 20);
    particle.vx = 5;
    particle.ax = 1;
    particle.ay = -2;
    particle.Update();
    EXPECT_DOUBLE_EQ(particle.x, 11);  // the undamped velocity is dropped
    EXPECT_DOUBLE_EQ(particle.y, 18);
    ++particle.age;
    // The last update runs at age 21, the first age above the life of 20: 22 updates in all.
    EXPECT_EQ(UpdatesUntilEnded(particle), 21);  // life 20, already updated once
}

TEST_F(EffectsTest, DustFallsAndEndsInItsSixtySecondUpdate) {
    CMineDust dust(0x906415, 8, 100, 100);  // an image that is not registered: handle 0
    EXPECT_EQ(dust.red, 0x90);
    EXPECT_EQ(dust.green, 0x64);
    EXPECT_EQ(dust.blue, 0x15);
    dust.vx = 1;
    dust.ay = 0.2;
    dust.Update();
    EXPECT_DOUBLE_EQ(dust.x, 101);
    EXPECT_DOUBLE_EQ(dust.y, 100.2);
    ++dust.age;
    EXPECT_EQ(UpdatesUntilEnded(dust), 61);  // 62 updates in all
}

TEST_F(EffectsTest, AnimationAtAPlaceShowsEachFrameForFourUpdatesAndEndsInTheThirtyThird) {
    CDupAnim anim(0, 50, 60);
    EXPECT_EQ(anim.columns, 7);
    EXPECT_EQ(anim.frameTicks, 4);
    int framesSeen[8] = {};
    // The frame follows age / 4: ages 0 to 3 show frame 0, ages 28 to 31 show frame 7.
    for (int update = 1; update <= 32; ++update) {
        anim.Update();
        ++anim.age;
        ASSERT_EQ(anim.removal, 0) << update;
        ++framesSeen[anim.frame];
    }
    for (int frame = 0; frame < 8; ++frame) EXPECT_EQ(framesSeen[frame], 4) << frame;
    anim.Update();
    EXPECT_EQ(anim.removal, 1);
}

TEST_F(EffectsTest, AnimationFollowingAnEndingObjectStaysWhereItWasLastSeen) {
    CObject player;
    player.x = 10;
    player.y = 20;
    CDupAnim anim(&player, 0, 8, 1, 4);
    EXPECT_DOUBLE_EQ(anim.x, 10);
    player.x = 30;
    anim.Update();
    EXPECT_DOUBLE_EQ(anim.x, 30);
    player.x = 40;
    player.removal = 1;
    // The animation takes the ending object's position once more and then drops the pointer, which
    // would dangle once that object is deleted.
    anim.Update();
    EXPECT_DOUBLE_EQ(anim.x, 40);
    EXPECT_EQ(anim.follow, nullptr);
    player.x = 90;
    anim.Update();
    EXPECT_DOUBLE_EQ(anim.x, 40);
}

}  // namespace
