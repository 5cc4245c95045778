// The pickaxe's swing as drawn: only a player in play holds it up, whatever swing was running
// when the player was beaten or left.
#include <gtest/gtest.h>

#include <functional>

#include "client/online/player_exchange.h"
#include "client/players/player.h"
#include "kit/draw/graphics.h"
#include "tests/client/players/drawn_world_fixture.h"

namespace {

class SwingDraw : public DrawnWorld {
  protected:
    void SetUp() override { SetUpWorld(0); }

    // The pixels the player covers when drawn alone on black.
    static int DrawnPixels(CPlayer& player) {
        // Wipes what an earlier call drew, so two counts can be compared.
        DrawBox(0, 0, 800, 600, GetColor(0, 0, 0), true);
        player.Draw();
        int count = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) count += Pixel(x, y) != 0;
        }
        return count;
    }
    // A player of slot 1 standing in the sky in the middle of a swing.
    static void Swinging(CPlayer& player) {
        player.joined = true;
        player.invulnerable = 0;
        player.x = 400;
        player.y = -200;
        player.frenzy = 1000;
        // Ten of twenty frames left puts the swing at its middle.
        player.timers[SwingLeft] = 10;
        player.timers[SwingLength] = 20;
    }
};

TEST_F(SwingDraw, NoPickaxeIsLeftMidSwingOverABodyOrAPlayerWhoLeft) {
    struct Case {
        const char* name;
        bool online;
        // Returns void because the ASSERT macros need it. A failed one leaves just the lambda, and
        // the case still runs to its last comparison.
        std::function<void(CPlayer&)> end;
    } cases[] = {
        {"beaten in play", false,
         [](CPlayer& p) {
             p.hp = 0;
             p.Update();
             ASSERT_TRUE(p.dead);
         }},
        {"a remote player reported beaten", true,
         [](CPlayer& p) {
             p.hp = 0;
             // The state is taken at 0 hp and the player then gets 50 back, so being dead
             // afterwards can come just from applying the state.
             const Datagram state = BuildPlayerState(p);
             p.hp = 50;
             ASSERT_TRUE(ApplyPlayerState(state));
             ASSERT_TRUE(p.dead);
         }},
        {"a remote player who left, seen on the title after the session", true,
         [](CPlayer& p) {
             ASSERT_TRUE(ApplyPlayerState(Datagram{16, 1, 0}));
             frameState.onlineActive = false;
             frameState.scene = SceneTitle;
             p.Reset();
             p.x = 400;
             p.y = -200;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frameState.onlineActive = c.online;
        CPlayer player(1);
        Swinging(player);
        player.remote = c.online;
        const int swinging = DrawnPixels(player);
        // Shows first that the timer changes the picture. Without this the final comparison would
        // also pass if no swing were ever drawn.
        player.timers[SwingLeft] = 0;
        ASSERT_GT(swinging, DrawnPixels(player)) << "the swing shows while in play";
        // The ending has to strike in mid-swing, so the timer is put back first.
        player.timers[SwingLeft] = 10;
        c.end(player);
        const int afterwards = DrawnPixels(player);
        player.timers[SwingLeft] = 0;
        // Once out of play, the timer must make no difference: the count with whatever the ending
        // left in it equals the count at 0.
        EXPECT_EQ(afterwards, DrawnPixels(player));
        // The endings change the scene and the online flag, so the next case starts from a fresh
        // state in play.
        frameState = FrameState{};
        frameState.scene = ScenePlay;
    }
}

}  // namespace
