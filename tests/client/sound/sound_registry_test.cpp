/*
 * Loads generated tone files through the sound registry on a silent output and checks handles,
 * volumes, pans, rates and play states. A music request changes what CurrentMusic() returns, and
 * each UpdateMusicFade() then moves the volumes one step. An effect request only adds an instance;
 * the next UpdateSoundEffectsAround() starts it and later ones remove it after its end. The tests
 * step the fades and the virtual clock themselves, so frames can be counted exactly.
 */
#include "client/sound/sound_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "kit/core/clock.h"
#include "kit/core/files.h"
#include "kit/core/random.h"
#include "kit/sound/sound.h"
#include "kit/sound/sound_file.h"
#include "kit/sound/sound_internal.h"

namespace {

namespace fs = std::filesystem;

// Sounds are asked for by their constants: a loose name does not compile.
template <class Name>
concept EffectByName = requires(Name name) {
    // The call is never run, only checked for validity: an argument that does not convert makes
    // the concept false instead of stopping the build.
    PlaySound(name, 1, 1, 0);
};
template <class Name>
concept PlacedByName = requires(Name name) {
    PlaySoundAt(name, 0, 0, 1, 1, 0);
};
template <class Name>
concept TrackByName = requires(Name name) {
    PlayMusic(name, true);
};
static_assert(!EffectByName<const char*> && !EffectByName<std::string>);
static_assert(!PlacedByName<const char*> && !PlacedByName<std::string>);
static_assert(!TrackByName<const char*> && !TrackByName<std::string>);
// The positive cases guard the negative ones: if PlaySound or PlayMusic changed its parameter
// list, their concepts would be false for strings too, and the checks above would prove nothing.
static_assert(EffectByName<SoundName> && TrackByName<MusicName> && !TrackByName<SoundName>);

// Besides the game's own names, the test's files of its own: a broken track, a broken effect and
// a beep; and names no file has.
constexpr MusicName kBrokenTrack{"broken"};
constexpr MusicName kMissingTrack{"nothing"};
constexpr SoundName kDudEffect{"dud"};
constexpr SoundName kBeep{"beep"};
constexpr SoundName kMissingEffect{"nothing"};

// Writes a mono sine. Multiplying before dividing keeps the integer sample count exact: 22050 *
// 100 / 1000 gives 2205. The 0.07 radians are per sample, so pitch follows the rate.
void WriteTone(const fs::path& path, int milliseconds, int rate, SoundFileFormat format) {
    SoundSamples sound;
    sound.sampleRate = rate;
    sound.channels = 1;
    for (int i = 0; i < rate * milliseconds / 1000; ++i) {
        sound.samples.push_back(static_cast<int16_t>(6000 * std::sin(i * 0.07)));
    }
    ASSERT_TRUE(WriteSoundFile(path.string(), sound, format));
}

// The registry on the kit's silent output; sound time passes one frame per Frame().
class SoundRegistry : public ::testing::Test {
  protected:
    // Encoding is slow next to everything else here, so the files are made once.
    static void SetUpTestSuite() {
        // The process id keeps test programs running side by side apart, since each one deletes
        // its whole folder at the end.
        folder = fs::temp_directory_path() / ("tarnox_sound_" + std::to_string(getpid()));
        fs::create_directories(folder / "bgm");
        fs::create_directories(folder / "se");
        for (const char* track : {"forest01", "cave01", "cave02"}) {
            WriteTone(folder / "bgm" / (std::string(track) + ".ogg"), 300, 22050,
                      SoundFileFormat::OggVorbis);
        }
        // Two files share the stem bomb01 at different rates, so the rate of the loaded sound
        // tells which one was taken.
        WriteTone(folder / "se" / "bomb01.wav", 100, 22050, SoundFileFormat::Wav);
        WriteTone(folder / "se" / "bomb01.ogg", 100, 11025, SoundFileFormat::OggVorbis);
        WriteTone(folder / "se" / "beep.wav", 100, 22050, SoundFileFormat::Wav);
        WriteFileAtomically((folder / "bgm" / "broken.ogg").string(), "OggS...");
        WriteFileAtomically((folder / "se" / "dud.wav").string(), "RIFF");
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    // Each test loads the files afresh. The capture spans only the two load calls, so loadLog
    // holds what they wrote to standard error.
    void SetUp() override {
        // The clock turns virtual before the output starts and real only after it has ended, so
        // its time source never changes midway.
        UseVirtualClock(true);
        KitSoundInit(true);
        testing::internal::CaptureStderr();
        LoadMusic((folder / "bgm").string());
        LoadSoundEffects((folder / "se").string());
        loadLog = testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        ClearSoundRegistry();
        KitSoundEnd();
        UseVirtualClock(false);
    }

    static int Track(MusicName name) { return MusicHandle(name); }
    static void Fade(int frames) {
        for (int i = 0; i < frames; ++i) UpdateMusicFade();
    }
    // Runs the crossfade to its end; returns the frames it took.
    static int FadeToEnd() {
        int frames = 0;
        while (CurrentMusic().fadeLevel > 0 && frames < 1000) {
            UpdateMusicFade();
            ++frames;
        }
        return frames;
    }
    static void Frame(double cameraX = 0, double cameraY = 0) {
        AdvanceVirtualClock();
        KitSoundUpdate();
        UpdateSoundEffectsAround(cameraX, cameraY);
    }

    static inline fs::path folder;
    std::string loadLog;
};

TEST_F(SoundRegistry, LoadsByStemLogsFailuresAndPrefersWav) {
    for (MusicName track : kMusicTracks) EXPECT_GE(Track(track), 0);
    EXPECT_EQ(Track(kBrokenTrack), -1);
    EXPECT_EQ(EffectHandle(kDudEffect), -1);
    EXPECT_NE(loadLog.find("▽OOPS▽ BGM: broken を読み込めない！\n"), std::string::npos);
    EXPECT_NE(loadLog.find("▽OOPS▽ SE: dud を読み込めない！\n"), std::string::npos);
    EXPECT_EQ(GetFrequencySoundMem(EffectHandle(kSeBomb)), 22050);  // the .wav file

    // A failed track requested while nothing plays is ignored; unknown names too.
    PlayMusic(kBrokenTrack, true);
    PlayMusic(kMissingTrack, true);
    // An unknown name adds no instance, whereas an effect whose file failed to load adds one with
    // handle -1.
    PlaySound(kMissingEffect, 1, 1, 0);
    EXPECT_EQ(CurrentMusic().currentTrack, -1);
    EXPECT_TRUE(SoundInstances().empty());
}

TEST_F(SoundRegistry, MissingFoldersGiveEmptyRegistries) {
    ClearSoundRegistry();
    LoadMusic((folder / "none").string());
    LoadSoundEffects((folder / "none").string());
    EXPECT_EQ(Track(kMusicSurface), -1);
    PlayMusic(kMusicSurface, true);
    EXPECT_EQ(CurrentMusic().currentTrack, -1);
}

// The fade level falls from 1 to 0 over about 600 frames, and the incoming track plays at 128 * (1
// - level): 64 after 300 frames. It already runs at volume 0, hence the play state of 1.
TEST_F(SoundRegistry, FirstTrackFadesInFromSilence) {
    int forest = Track(kMusicSurface);
    PlayMusic(kMusicSurface, true);
    EXPECT_EQ(CurrentMusic().currentTrack, forest);
    EXPECT_EQ(CurrentMusic().previousTrack, -1);
    EXPECT_EQ(GetVolumeSoundMem(forest), 0);
    EXPECT_EQ(CheckSoundMem(forest), 1);
    Fade(300);
    EXPECT_NEAR(GetVolumeSoundMem(forest), 64, 1);
    int frames = 300 + FadeToEnd();
    // The level falls by floating-point steps, whose rounding may leave a tiny rest after 600
    // frames and cost one more.
    EXPECT_TRUE(frames == 600 || frames == 601) << frames;
    EXPECT_TRUE(GetVolumeSoundMem(forest) == 128 || GetVolumeSoundMem(forest) == 129);
    EXPECT_EQ(CurrentMusic().fadeLevel, 0);

    // Asking again for the playing track changes nothing.
    PlayMusic(kMusicSurface, true);
    EXPECT_EQ(CurrentMusic().fadeLevel, 0);
    EXPECT_EQ(CheckSoundMem(forest), 1);
}

// One level drives both tracks: the old one plays at 128 * level, the new one at 128 * (1 -
// level). After 150 of 600 frames the level is 0.75, giving 96 and 32. The 160 of an immediate
// start is not the base of the fade, as 160 * 0.75 would be 120.
TEST_F(SoundRegistry, CrossfadeSwapsVolumesAndStopsTheOldTrackAtTheEnd) {
    int forest = Track(kMusicSurface);
    int cave = Track(kMusicShallowCaves);
    PlayMusic(kMusicSurface, false);
    EXPECT_EQ(GetVolumeSoundMem(forest), 160);
    PlayMusic(kMusicShallowCaves, true);
    EXPECT_EQ(CurrentMusic().previousTrack, forest);
    EXPECT_EQ(CurrentMusic().currentTrack, cave);
    Fade(150);
    EXPECT_NEAR(GetVolumeSoundMem(forest), 96, 1);
    EXPECT_NEAR(GetVolumeSoundMem(cave), 32, 1);
    Fade(150);
    EXPECT_NEAR(GetVolumeSoundMem(forest), 64, 1);
    EXPECT_NEAR(GetVolumeSoundMem(cave), 64, 1);
    EXPECT_EQ(CheckSoundMem(forest), 1);
    EXPECT_EQ(CheckSoundMem(cave), 1);
    FadeToEnd();
    EXPECT_EQ(GetVolumeSoundMem(forest), 0);
    EXPECT_EQ(CheckSoundMem(forest), 0);
    EXPECT_EQ(CheckSoundMem(cave), 1);
}

// The music state holds two tracks, so a third request shifts them: cave becomes the outgoing one,
// deep the incoming one, and the level returns to 1.0. Forest has no place left and must stop.
TEST_F(SoundRegistry, CrossfadeDuringACrossfade) {
    int forest = Track(kMusicSurface);
    int cave = Track(kMusicShallowCaves);
    int deep = Track(kMusicDeep);
    PlayMusic(kMusicSurface, false);
    PlayMusic(kMusicShallowCaves, true);
    Fade(100);
    PlayMusic(kMusicDeep, true);
    EXPECT_EQ(CheckSoundMem(forest), 0);  // the outgoing track stops at once
    EXPECT_EQ(CurrentMusic().previousTrack, cave);
    EXPECT_EQ(CurrentMusic().currentTrack, deep);
    EXPECT_EQ(CurrentMusic().fadeLevel, 1.0);
    EXPECT_EQ(GetVolumeSoundMem(deep), 0);
    EXPECT_EQ(CheckSoundMem(cave), 1);
}

// Forest and cave trade places, so forest must not be stopped as a dropped track. It starts again
// from volume 0, not from the roughly 107 it had faded to.
TEST_F(SoundRegistry, RequestingTheFadingOutTrackMakesItCurrentAgain) {
    int forest = Track(kMusicSurface);
    int cave = Track(kMusicShallowCaves);
    PlayMusic(kMusicSurface, false);
    PlayMusic(kMusicShallowCaves, true);
    Fade(100);
    PlayMusic(kMusicSurface, true);
    EXPECT_EQ(CurrentMusic().previousTrack, cave);
    EXPECT_EQ(CurrentMusic().currentTrack, forest);
    EXPECT_EQ(CurrentMusic().fadeLevel, 1.0);
    EXPECT_EQ(GetVolumeSoundMem(forest), 0);
    EXPECT_EQ(CheckSoundMem(forest), 1);
    EXPECT_EQ(CheckSoundMem(cave), 1);
}

// Without a fade, a request cuts off both tracks of a running crossfade and sets the level to 0,
// leaving no fade to continue.
TEST_F(SoundRegistry, ImmediateStartAndStopAllLeaveNothingPlaying) {
    int forest = Track(kMusicSurface);
    int cave = Track(kMusicShallowCaves);
    int deep = Track(kMusicDeep);
    PlayMusic(kMusicSurface, false);
    PlayMusic(kMusicShallowCaves, true);
    Fade(10);
    PlayMusic(kMusicDeep, false);
    EXPECT_EQ(CheckSoundMem(forest), 0);
    EXPECT_EQ(CheckSoundMem(cave), 0);
    EXPECT_EQ(CurrentMusic().previousTrack, -1);
    EXPECT_EQ(CurrentMusic().fadeLevel, 0);
    EXPECT_EQ(GetVolumeSoundMem(deep), 160);

    PlayMusic(kMusicSurface, true);
    StopAllMusic();
    EXPECT_EQ(CheckSoundMem(forest), 0);
    EXPECT_EQ(CheckSoundMem(deep), 0);
    EXPECT_EQ(CurrentMusic().currentTrack, -1);
    EXPECT_EQ(CurrentMusic().previousTrack, -1);
}

// A failed track takes over the music state: the old track fades out and nothing replaces it.
TEST_F(SoundRegistry, CrossfadeToAFailedTrackEndsInSilence) {
    int forest = Track(kMusicSurface);
    PlayMusic(kMusicSurface, false);
    // Unlike a failed request in silence, this one starts a crossfade, so the fade steps have to
    // cope with a current handle of -1.
    PlayMusic(kBrokenTrack, true);
    EXPECT_EQ(CurrentMusic().currentTrack, -1);
    FadeToEnd();
    EXPECT_EQ(CheckSoundMem(forest), 0);
}

struct PlacedCase {
    double x, y, cameraX, cameraY, volume;
    int pan, kitVolume;
};

TEST_F(SoundRegistry, PlacedEffectsPanAndFadeAroundTheScreenCentre) {
    // Place minus camera is compared with the screen centre (400, 300): (500, 350) under camera
    // (100, 50) lands on it, so only the volume 0.5 counts, 64 of 128. The falloff is not linear:
    // 340 pixels cost 2 of 128, 600 cost half.
    const PlacedCase cases[] = {
        {400, 300, 0, 0, 1.0, 0, 128},       // the centre
        {1040, 300, 0, 0, 1.0, 10000, 57},   // 640 right: fully right, quieter
        {400, 900, 0, 0, 1.0, 0, 64},        // 600 below: half
        {440, 300, 0, 0, 1.0, 0, 128},       // inside the pan dead zone
        {60, 300, 0, 0, 1.0, -2500, 126},    // 340 left
        {500, 350, 100, 50, 0.5, 0, 64},     // centred under a moved camera
        {-5000, 300, 0, 0, 1.0, -10000, 1},  // far off: limited pan
    };
    for (const PlacedCase& c : cases) {
        PlaySoundAt(kBeep, c.x, c.y, c.volume, 1.0, 0);
        const SoundInstance& instance = SoundInstances().back();
        EXPECT_FALSE(instance.started);
        UpdateSoundEffectsAround(c.cameraX, c.cameraY);
        EXPECT_EQ(GetPanSoundMem(instance.handle), c.pan) << c.x << "," << c.y;
        EXPECT_EQ(GetVolumeSoundMem(instance.handle), c.kitVolume) << c.x << "," << c.y;
        EXPECT_EQ(CheckSoundMem(instance.handle), 1);
    }
    // Placed effects follow the camera every frame.
    PlaySoundAt(kBeep, 400, 300, 1.0, 1.0, 0);
    int handle = SoundInstances().back().handle;
    UpdateSoundEffectsAround(0, 0);
    UpdateSoundEffectsAround(0, 600);
    EXPECT_EQ(GetVolumeSoundMem(handle), 64);
}

TEST_F(SoundRegistry, EffectLivesUntilThreeFramesAfterItsEnd) {
    PlaySound(kBeep, 1.5, 1.0, 0);
    int handle = SoundInstances().back().handle;
    EXPECT_EQ(CheckSoundMem(handle), 0);  // nothing sounds before the next update
    Frame();
    EXPECT_EQ(GetVolumeSoundMem(handle), 192);
    EXPECT_EQ(CheckSoundMem(handle), 1);
    // The Frame() above started the beep and counts as the first. The loop leaves endCount at 1,
    // the next two frames make it 2 and 3, and one more removes the instance.
    int frames = 1;
    while (SoundInstances().front().endCount == 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 6);  // 100 ms
    EXPECT_LE(frames, 8);
    for (int endCount = 2; endCount <= 3; ++endCount) {
        Frame();
        EXPECT_EQ(SoundInstances().front().endCount, endCount);
    }
    Frame();
    EXPECT_TRUE(SoundInstances().empty());
    EXPECT_EQ(CheckSoundMem(handle), -1);  // the copy was deleted
}

TEST_F(SoundRegistry, AFailedEffectIsClearedAway) {
    PlaySound(kDudEffect, 1.0, 1.0, 0);
    ASSERT_EQ(SoundInstances().size(), 1u);
    EXPECT_EQ(SoundInstances().front().handle, -1);
    // With no sound behind handle -1, the instance must count as ended; five frames cover the end
    // counts 1 to 3 and the removal.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(SoundInstances().empty());
}

TEST_F(SoundRegistry, PitchSpreadVariesTheRateUniformly) {
    // The seed makes the factors repeatable. The outer 0.02 at either end is a twentieth of the
    // range 0.8 to 1.2, so 200 uniform draws almost surely reach both. The 1e-4 covers rates in
    // whole hertz: 1 / 22050 is about 0.00005.
    SRand(7);
    for (int i = 0; i < 200; ++i) PlaySound(kBeep, 1.0, 1.0, 0.2);
    UpdateSoundEffectsAround(0, 0);
    double lowest = 2;
    double highest = 0;
    for (const SoundInstance& instance : SoundInstances()) {
        double factor = GetFrequencySoundMem(instance.handle) / 22050.0;
        lowest = std::min(lowest, factor);
        highest = std::max(highest, factor);
    }
    EXPECT_GE(lowest, 0.8 - 1e-4);
    EXPECT_LE(highest, 1.2 + 1e-4);
    EXPECT_LT(lowest, 0.82);
    EXPECT_GT(highest, 1.18);
}

}  // namespace

namespace {

// A run that resets lets its music go over a few frames instead of cutting it off; a track asked
// for again meanwhile starts afresh and is no longer faded.
TEST_F(SoundRegistry, FadeOutStepsTheMusicDownToSilenceAndThenStopsIt) {
    // This fade also runs on UpdateMusicFade() but takes 12 frames: 160 is down to 80 after six.
    // No track is current meanwhile, though forest still sounds.
    int forest = Track(kMusicSurface);
    PlayMusic(kMusicSurface, false);
    FadeOutAllMusic();
    EXPECT_EQ(CurrentMusic().currentTrack, -1);
    EXPECT_EQ(CheckSoundMem(forest), 1) << "cut off at once";
    Fade(6);
    EXPECT_EQ(GetVolumeSoundMem(forest), 80);
    EXPECT_EQ(CheckSoundMem(forest), 1);
    Fade(6);
    EXPECT_EQ(CheckSoundMem(forest), 0);

    PlayMusic(kMusicSurface, false);
    FadeOutAllMusic();
    Fade(3);
    PlayMusic(kMusicSurface, false);
    // Twelve more steps would have finished the old fade, so a volume of 160 shows that the new
    // request took forest out of it.
    Fade(12);
    EXPECT_EQ(CheckSoundMem(forest), 1);
    EXPECT_EQ(GetVolumeSoundMem(forest), 160);
}

}  // namespace
