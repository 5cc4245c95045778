// The hint about a block too hard for the pickaxe: shown on the first hit that cannot count, once
// per save folder, never for the side walls or a pick that is good enough, not when hints are off.
#include <filesystem>
#include <optional>
#include <string>

#include "client/base/frame_state.h"
#include "client/base/game_settings.h"
#include "client/input/input.h"
#include "kit/core/files.h"
#include "player_fixture.h"

namespace {

constexpr const char* kTooHardHint = "このピッケルでは掘れない — 回り込むか鉱石で強化";

// A player in a world with a fresh scratch save folder, its settings at their defaults.
struct TooHardHint : PlayerWorld {
    void SetUp() override {
        PlayerWorld::SetUp();
        gameSettings = GameSettings{};
    }
    void TearDown() override {
        gameSettings = GameSettings{};
        PlayerWorld::TearDown();
    }
    // One hit of the player standing above (9, 10) on the cell below it.
    static void HitBelow(CPlayer& player) {
        player.timers[DigCooldown] = 0;
        player.DigAt(0, true, 300, 330, 1.0);
    }
    std::string Shown() const { return frameState.hintFrames > 0 ? frameState.hintText : ""; }
};

struct HitCase {
    const char* what;
    BlockId block;
    int column;  // the cell hit, on row 10
    int frenzy;  // a frenzy digs two levels higher
    bool hintsOn;
    int shownBefore;  // hints_shown before the hit
    bool hintShown;
};

TEST_F(TooHardHint, TheFirstHitThatCannotCountExplainsItself) {
    const HitCase cases[] = {
        {"lead with a wooden pick", Lead, 9, 0, true, 0, true},
        {"after the hurt hints were shown", Gold, 9, 0, true, 0x7e, true},
        {"already shown in this save folder", Lead, 9, 0, true, kTooHardHintBit, false},
        {"hints switched off", Lead, 9, 0, false, 0, false},
        {"earth gives way to any pick", Earth, 9, 0, true, 0, false},
        {"a frenzy is pick enough for lead", Lead, 9, 100, true, 0, false},
        {"the side wall", Bedrock, 0, 0, true, 0, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        frameState.hintFrames = 0;
        gameSettings.hintsOn = c.hintsOn;
        gameSettings.hintsShown = c.shownBefore;
        map.SetBlock(c.column, 10, c.block);
        auto player = Joined(0, c.column * CellSize + 12, StandingY(10));
        player->frenzy = c.frenzy;
        player->timers[DigCooldown] = 0;
        player->DigAt(0, true, player->x, 330, 1.0);
        EXPECT_EQ(Shown(), c.hintShown ? kTooHardHint : "");
        EXPECT_EQ((gameSettings.hintsShown & kTooHardHintBit) != 0,
                  c.hintShown || (c.shownBefore & kTooHardHintBit) != 0);
    }
}

// Shown once: the bit is written to settings.ini at once, and a second hit says nothing more.
TEST_F(TooHardHint, IsShownOnceAndKeptInTheSettingsFile) {
    map.SetBlock(9, 10, Lead);
    auto player = Joined(0, 300, StandingY(10));
    HitBelow(*player);
    EXPECT_EQ(Shown(), kTooHardHint);
    std::string file;
    ASSERT_TRUE(ReadSettingsFile((saveFolder / "settings.ini").string(), &file));
    EXPECT_NE(file.find("hints_shown=128\n"), std::string::npos) << file;
    frameState.hintFrames = 0;
    HitBelow(*player);
    EXPECT_EQ(Shown(), "");
}

// Another computer's player hitting a hard block explains nothing on this screen.
TEST_F(TooHardHint, ARemotePlayersHitSaysNothing) {
    map.SetBlock(9, 10, Lead);
    auto player = Joined(0, 300, StandingY(10));
    player->remote = true;
    player->NoteTooHard(9, 10, 0);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(gameSettings.hintsShown, 0);
}

// Neither the ghost's run simulated out of sight nor a replay being watched, proved or made a
// video of explains anything, and neither writes the settings file: the hints were the player's
// who played, not the watcher's.
TEST_F(TooHardHint, NoRunButThePlayersOwnExplainsOrWrites) {
    map.SetBlock(9, 10, Lead);
    const ReplayedCounters untouched{};
    for (const bool replayed : {false, true}) {
        SCOPED_TRACE(replayed ? "a replay" : "out of sight");
        std::optional<COffstageScope> offstage;
        if (replayed) {
            UseReplayedActions(&untouched);
        } else {
            offstage.emplace();
        }
        auto player = Joined(0, 300, StandingY(10));
        HitBelow(*player);
        player->NoteHurt(HurtDepth);
        UseReplayedActions(nullptr);
        offstage.reset();
        EXPECT_EQ(Shown(), "");
        EXPECT_EQ(gameSettings.hintsShown, 0);
        EXPECT_FALSE(std::filesystem::exists(saveFolder / "settings.ini"));
    }
    // The same hit in the player's own run is explained.
    auto player = Joined(0, 300, StandingY(10));
    HitBelow(*player);
    EXPECT_EQ(Shown(), kTooHardHint);
}

}  // namespace
