/*
 * Puts players into small hand-built maps, runs updates or calls Damage and Revive directly, and
 * compares health, flags and the scene with worked-out numbers. Landings, liquids, depth, lagging
 * behind the view and blows can all cost health, so several tests use frenzy or a cancelled fall
 * to silence what they are not measuring. Later tests follow the consequences: Update turns lost
 * health into death, Revive undoes it, and RunOutcome goes through the players in slot order to
 * decide whether the run continues.
 */
#include "player_fixture.h"

namespace {

using Damage = PlayerWorld;

// A player about to land on the floor of row 10 with vertical speed vy0 at the start of the frame.
std::unique_ptr<CPlayer> Falling(double vy0) {
    // Update adds 0.3 of gravity before it moves the player, so this start height makes the first
    // update end one pixel inside the floor, where the landing has to be resolved. With vy0 = 12
    // the player starts 11.3 pixels above its standing height.
    PlayerWorld::Floor(10);
    auto player = PlayerWorld::Joined(0, 300, StandingY(10) - vy0 - 0.3 + 1);
    player->vy = vy0;
    player->frenzy = 100;  // no drain, so only the landing shows
    return player;
}

// The loss is (vy0 - 11)^2 x 5.5, but only from speed 12: 11.9 would come to about 4.5 and costs
// nothing, while 12 costs 5.5. A defence of 16 brings that 5.5 down to 1, the least a hit takes.
TEST_F(Damage, LandingHurtsFromSpeedTwelve) {
    struct Case {
        double vy0, defence, expectHp;
    };
    for (const Case c : {Case{11.9, 0, 100}, Case{12, 0, 94.5}, Case{12, 16, 99}}) {
        SCOPED_TRACE(c.vy0);
        auto player = Falling(c.vy0);
        player->defence = c.defence;
        player->Update();
        EXPECT_TRUE(player->onGround);
        EXPECT_DOUBLE_EQ(player->hp, c.expectHp);
    }
}

TEST_F(Damage, LandingScalesWithDifficultyAndStopsTheFall) {
    map.difficulty = 2;
    auto player = Falling(13);  // (2)^2 x 5.5 = 22, x 1.5 on Hard
    player->Update();
    EXPECT_DOUBLE_EQ(player->hp, 67);
    EXPECT_DOUBLE_EQ(player->vy, 0);
}

// Hits taken over frames by a sturdy player standing in a pool of liquid.
std::vector<int> HitFrames(BlockId liquid, int frames, int invulnerable) {
    PlayerWorld::Floor(10);
    // x = 300 falls in column 9 (300 / 32), and a player standing on row 10 has its body in row 9,
    // so this is the cell it stands in.
    map.SetBlock(9, 9, liquid);
    auto player = PlayerWorld::Joined(0, 300, StandingY(10));
    // Any fall in health is counted as a hit below, so the player needs enough health to outlast
    // them all and a frenzy to keep the drain from registering in every frame.
    player->maxHp = player->hp = 100000;
    player->frenzy = 100000;
    player->invulnerable = invulnerable;
    std::vector<int> hits;
    for (int frame = 0; frame < frames; ++frame) {
        const double before = player->hp;
        player->Update();
        if (player->hp < before) hits.push_back(frame);
    }
    return hits;
}

TEST_F(Damage, LavaBurnsEveryTenFramesOnceInvulnerabilityIsOver) {
    EXPECT_EQ(HitFrames(Lava, 60, 0), (std::vector<int>{0, 10, 20, 30, 40, 50}));
    // The countdown runs before the hazards, so the 180th update is the first that can burn.
    EXPECT_EQ(HitFrames(Lava, 180, kFreshStartFrames), (std::vector<int>{179}));
}

TEST_F(Damage, AcidOnExpertEveryThirtyFrames) {
    map.difficulty = 3;
    Floor(10);
    map.SetBlock(9, 9, Acid);
    auto player = Joined(0, 300, StandingY(10));
    player->maxHp = player->hp = 1000;
    player->frenzy = 1000;
    player->Update();
    EXPECT_DOUBLE_EQ(player->hp, 1000 - 112.5);
    // Frame 60 is the last of 61, so the third hit is just included. HitFrames makes its own
    // player, and the 112.5 lost above does not carry over.
    EXPECT_EQ(HitFrames(Acid, 61, 0), (std::vector<int>{0, 30, 60}));
}

// The drain is 1 health a second at the top and 6 at row 1000, spread over 60 frames. One update
// at row 1000 therefore takes 0.1 and leaves 99.9.
TEST_F(Damage, DrainGrowsWithDepth) {
    struct Case {
        double y, perFrame;
    };
    for (const Case c : {Case{0, 1.0 / 60}, Case{1000 * CellSize, 6.0 / 60}}) {
        SCOPED_TRACE(c.y);
        auto player = Joined(0, 300, c.y);
        player->vy = -0.3;  // gravity brings it to rest for this frame
        player->Update();
        EXPECT_DOUBLE_EQ(player->y, c.y);
        EXPECT_NEAR(player->hp, 100 - c.perFrame, 1e-12);
    }
}

// The loss grows with the distance above the view: 1920 pixels cost 5 in a single frame, on top of
// the 1/60 drained at the surface, which leaves about 94.98.
TEST_F(Damage, LaggingAboveTheViewCostsHealth) {
    map.drawCameraY = 1920;
    auto player = Joined(0, 300, 0);
    player->vy = -0.3;
    player->Update();
    EXPECT_NEAR(player->hp, 100 - 1.0 / 60 - 1920 * 5.0 / 1920, 1e-9);
}

TEST_F(Damage, DefenceNeverBringsAHitBelowOne) {
    auto player = Joined(0, 300, 300);
    player->defence = 100;
    EXPECT_DOUBLE_EQ(player->Damage(20, 0, 0, CPlayer::kSilentHit), 1);
    // Invulnerability outranks the minimum of one, so the same blow now returns 0.
    player->invulnerable = 5;
    EXPECT_DOUBLE_EQ(player->Damage(20, 0, 0, CPlayer::kSilentHit), 0);
}

TEST_F(Damage, DefeatOrGibbingByTheSizeOfTheBlow) {
    struct Case {
        double hp, blow;
        int gibbed;
    };
    for (const Case c : {Case{30, 40, 0}, Case{30, 180, 1}}) {
        SCOPED_TRACE(c.blow);
        auto player = Joined(0, 300, 300);
        player->hp = c.hp;
        player->frenzy = 10;
        player->Damage(c.blow, 0, 0, CPlayer::kSilentHit);
        // Counted after the blow but before the update, so the fifty or more effects of a gibbing
        // must come from Update, where the death is settled.
        const int before = Effects();
        player->Update();
        EXPECT_EQ(player->dead, 1);
        EXPECT_EQ(player->gibbed, c.gibbed);
        EXPECT_EQ(Effects() - before >= 50, c.gibbed == 1);
    }
}

TEST_F(Damage, ExpertDarknessTakesAFastFaller) {
    map.difficulty = 3;
    struct Case {
        double vy0;
        int gibbed;
    };
    for (const Case c : {Case{0, 0}, Case{16, 1}}) {
        SCOPED_TRACE(c.vy0);
        // Both cases start in the same place on a cleared map, so the starting speed alone makes
        // the difference.
        map.CMap::ClearMap();
        auto player = Joined(0, 300, 500);
        player->vy = c.vy0;
        player->Update();
        EXPECT_EQ(player->gibbed, c.gibbed);
    }
}

TEST_F(Damage, ABodyLiesUntilRevived) {
    Floor(10);
    auto player = Joined(0, 300, StandingY(10));
    player->hp = -5;
    player->dead = 1;
    for (int frame = 0; frame < 10; ++frame) player->Update();
    EXPECT_DOUBLE_EQ(player->hp, -5);  // no drain on a body
    // The target is snapped to the centre of its cell: 1000 / 32 gives column 31 and 2000 / 32
    // gives row 62. Health below zero is dropped before a third of the maximum is added, so -5
    // becomes 33.3 and not 28.3.
    player->Revive(1000, 2000);
    EXPECT_EQ(player->dead, 0);
    EXPECT_DOUBLE_EQ(player->x, 31 * CellSize + 16);
    EXPECT_DOUBLE_EQ(player->y, 62 * CellSize + 16);
    EXPECT_DOUBLE_EQ(player->hp, 100.0 / 3);
    EXPECT_EQ(player->invulnerable, kFreshStartFrames);
    EXPECT_EQ(player->respawnBlink, kFreshStartFrames);
}

// For a living player the position passed to Revive is ignored. Each call adds a third of the
// maximum health and raises invulnerability to at least 60 frames, so 100 stays at 100 while 0
// becomes 60.
TEST_F(Damage, ReviveHealsTheLivingWithoutShorteningInvulnerability) {
    auto player = Joined(0, 300, 300);
    player->hp = 20;
    player->invulnerable = 100;
    player->Revive(0, 0);
    EXPECT_DOUBLE_EQ(player->hp, 20 + 100.0 / 3);
    EXPECT_EQ(player->invulnerable, 100);
    player->invulnerable = 0;
    player->Revive(0, 0);
    EXPECT_DOUBLE_EQ(player->hp, 20 + 200.0 / 3);
    EXPECT_EQ(player->invulnerable, 60);
    EXPECT_DOUBLE_EQ(player->x, 300);
}

struct OutcomeCase {
    const char* what;
    int state0, state1;  // 0 out (not joined), 1 playing, 2 dead, 3 reached the end
    int outcome;
};

// Players are asked in slot order. One still playing decides for no end, one at the end decides
// for a clear, and the dead or unjoined are passed over; if nobody decides, it is a defeat.
TEST_F(Damage, RunOutcomeGoesByTheFirstDecidingPlayer) {
    const OutcomeCase cases[] = {
        {"nobody", 0, 0, RunEndDefeat},
        {"one digs", 1, 0, RunEndNone},
        {"all dead", 2, 2, RunEndDefeat},
        {"first reached the end while the second digs", 3, 1, RunEndClear},
        {"second reached the end while the first digs", 1, 3, RunEndNone},
        {"first dead, second reached the end", 2, 3, RunEndClear},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // RunOutcome takes no arguments and finds the players through shared state, so they are
        // built anew for each case and must still be alive when it is called.
        CPlayer first(0), second(1);
        for (auto [player, state] : {std::pair{&first, c.state0}, std::pair{&second, c.state1}}) {
            player->joined = state != 0;
            player->dead = state == 2;
            player->reachedEnd = state == 3;
        }
        EXPECT_EQ(RunOutcome(), c.outcome);
    }
}

TEST_F(Damage, FallingPastTheEndClearsTheRun) {
    auto diver = Joined(0, 300, map.endDepth * CellSize + 1);
    auto digger = Joined(1, 340, 300);
    diver->Update();
    EXPECT_EQ(diver->reachedEnd, 1);
    EXPECT_EQ(frameState.scene, SceneClear);
}

TEST_F(Damage, AHigherPlayerPastTheEndLetsTheRunContinue) {
    auto digger = Joined(0, 300, 300);
    auto diver = Joined(1, 340, map.endDepth * CellSize + 1);
    diver->Update();
    EXPECT_EQ(frameState.scene, ScenePlay);
    // Once the first slot dies it no longer decides, so the diver waiting in the second slot turns
    // this update into a clear.
    digger->hp = -1;
    digger->frenzy = 10;
    digger->Update();
    EXPECT_EQ(frameState.scene, SceneClear);
}

}  // namespace
