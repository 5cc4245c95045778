/*
 * Tests the sound calls by writing short sine tones to a temporary folder, loading them and
 * stepping time by hand. Most tests use a fixture that opens the silent output under the virtual
 * clock, so a check on whether a sound still plays depends on the number of frames passed and not
 * on the machine's speed. The capture test opens and closes the output itself, because its rate
 * has to be chosen first, and compares the mixed samples. The last test makes its calls with no
 * output open. Clock, load type and capture rate outlive a test, so they are put back at the end.
 */
#include "kit/sound/sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/core/clock.h"
#include "kit/core/files.h"
#include "kit/sound/sound_file.h"
#include "kit/sound/sound_internal.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;

// Samples are interleaved, with the same value in every channel: 100 ms gives 22050 * 100 / 1000 =
// 2205 frames, so 2205 samples in mono and 4410 in stereo. The peak of 8000 stays well inside the
// 16-bit range.
SoundSamples Tone(int milliseconds, int channels) {
    SoundSamples sound;
    sound.sampleRate = kRate;
    sound.channels = channels;
    int frames = kRate * milliseconds / 1000;
    for (int i = 0; i < frames; ++i) {
        auto value = static_cast<int16_t>(8000 * std::sin(i * 0.05));
        for (int c = 0; c < channels; ++c) sound.samples.push_back(value);
    }
    return sound;
}

// The silent output under the virtual clock: sound time passes only when a frame passes.
class KitSound : public ::testing::Test {
  protected:
    void SetUp() override {
        UseVirtualClock(true);
        KitSoundInit(true);
        // The process id keeps test programs running at the same time out of each other's folders.
        folder = fs::temp_directory_path() / ("tarnox_kit_sound_" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        KitSoundEnd();
        // The load type is a global setting and a test may end with the compressed one still
        // chosen.
        SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
        UseVirtualClock(false);
        fs::remove_all(folder);
    }
    std::string Write(const std::string& name, int milliseconds, SoundFileFormat format,
                      int channels = 1) {
        std::string path = (folder / name).string();
        // EXPECT, not ASSERT: a failing ASSERT returns without a value, which a function returning
        // a string cannot do.
        EXPECT_TRUE(WriteSoundFile(path, Tone(milliseconds, channels), format));
        return path;
    }
    // The clock moves before the update, so the update sees the new time. Sixty frames make a
    // second: 3 frames are 50 ms.
    static void PassFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            AdvanceVirtualClock();
            KitSoundUpdate();
        }
    }
    fs::path folder;
};

TEST_F(KitSound, LoadsWavAndOggAndRefusesOtherFiles) {
    int wav = LoadSoundMem(Write("a.wav", 100, SoundFileFormat::Wav));
    int ogg = LoadSoundMem(Write("b.ogg", 100, SoundFileFormat::OggVorbis, 2));
    EXPECT_GE(wav, 0);
    EXPECT_GE(ogg, 0);
    EXPECT_NE(wav, ogg);
    EXPECT_EQ(GetFrequencySoundMem(wav), kRate);
    EXPECT_EQ(GetFrequencySoundMem(ogg), kRate);

    std::string garbage = (folder / "c.wav").string();
    ASSERT_TRUE(WriteFileAtomically(garbage, "RIFF\x10\0\0\0WAVEnot really a sound"));
    std::string empty = (folder / "d.ogg").string();
    ASSERT_TRUE(WriteFileAtomically(empty, ""));
    // Decoding at load and streaming must both refuse a bad file at load time, not later when it
    // is played.
    for (int type : {DX_SOUNDDATATYPE_MEMNOPRESS, DX_SOUNDDATATYPE_MEMPRESS}) {
        SetCreateSoundDataType(type);
        EXPECT_EQ(LoadSoundMem(garbage), -1);
        EXPECT_EQ(LoadSoundMem(empty), -1);
        EXPECT_EQ(LoadSoundMem((folder / "missing.wav").string()), -1);
    }
}

TEST_F(KitSound, OneShotEndsAfterItsDurationAndDuplicatesOverlap) {
    int original = LoadSoundMem(Write("beep.wav", 100, SoundFileFormat::Wav));
    int copy = DuplicateSoundMem(original);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(CheckSoundMem(original), 0);
    PlaySoundMem(original, DX_PLAYTYPE_BACK);
    // The copy starts 50 ms into the original, so both 100 ms sounds overlap here.
    PassFrames(3);
    PlaySoundMem(copy, DX_PLAYTYPE_BACK);
    EXPECT_EQ(CheckSoundMem(original), 1);
    EXPECT_EQ(CheckSoundMem(copy), 1);
    // The copy shares the decoded sound and outlives the handle it was made from.
    EXPECT_EQ(DeleteSoundMem(original), 0);
    // A deleted handle gives -1, while a loaded sound that is not playing gives 0.
    EXPECT_EQ(CheckSoundMem(original), -1);
    PassFrames(3);
    EXPECT_EQ(CheckSoundMem(copy), 1);
    PassFrames(6);  // 150 ms after the copy started
    EXPECT_EQ(CheckSoundMem(copy), 0);
}

TEST_F(KitSound, RateChangesTheLengthOfPlayback) {
    int sound = LoadSoundMem(Write("beep.wav", 100, SoundFileFormat::Wav));
    // Half the rate doubles the length: 2205 frames at 11025 a second last 200 ms, so the sound is
    // on after 9 frames (150 ms) and over after 15 (250 ms).
    ASSERT_EQ(SetFrequencySoundMem(kRate / 2, sound), 0);
    EXPECT_EQ(GetFrequencySoundMem(sound), kRate / 2);
    PlaySoundMem(sound, DX_PLAYTYPE_BACK);
    PassFrames(9);  // 150 ms: a 100 ms sound at half speed still sounds
    EXPECT_EQ(CheckSoundMem(sound), 1);
    PassFrames(6);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    // -1 brings back the rate of the file; 0 is refused.
    EXPECT_EQ(SetFrequencySoundMem(-1, sound), 0);
    EXPECT_EQ(GetFrequencySoundMem(sound), kRate);
    EXPECT_EQ(SetFrequencySoundMem(0, sound), -1);
}

TEST_F(KitSound, VolumeAndPanAreClampedAndKept) {
    int sound = LoadSoundMem(Write("beep.wav", 100, SoundFileFormat::Wav));
    int copy = DuplicateSoundMem(sound);
    ChangeVolumeSoundMem(300, sound);
    SetPanSoundMem(-20000, sound);
    EXPECT_EQ(GetVolumeSoundMem(sound), 255);
    EXPECT_EQ(GetPanSoundMem(sound), -10000);
    ChangeVolumeSoundMem(-5, copy);
    SetPanSoundMem(2500, copy);
    // Volume and pan are set before the copy starts and must survive the start.
    PlaySoundMem(copy, DX_PLAYTYPE_BACK);
    EXPECT_EQ(GetVolumeSoundMem(copy), 0);
    EXPECT_EQ(GetPanSoundMem(copy), 2500);
}

TEST_F(KitSound, LoopsUntilStoppedAndResumesWhereItStopped) {
    int sound = LoadSoundMem(Write("beep.wav", 50, SoundFileFormat::Wav));
    PlaySoundMem(sound, DX_PLAYTYPE_LOOP);
    // 500 ms, ten times the length of the tone, so only a loop can still be playing.
    PassFrames(30);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    StopSoundMem(sound);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    // The false asks to go on from the place where the sound stopped instead of from the top.
    PlaySoundMem(sound, DX_PLAYTYPE_LOOP, false);
    EXPECT_EQ(CheckSoundMem(sound), 1);
}

// Music stays compressed and is decoded while it plays; two tracks sound at once (a crossfade).
TEST_F(KitSound, StreamedTracksPlayTogetherLoopAndEnd) {
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMPRESS);
    int first = LoadSoundMem(Write("one.ogg", 500, SoundFileFormat::OggVorbis, 2));
    int second = LoadSoundMem(Write("two.ogg", 500, SoundFileFormat::OggVorbis));
    // The type counts at the moment of loading, so both tracks stay streamed after it is put back.
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    PlaySoundMem(first, DX_PLAYTYPE_LOOP);
    PlaySoundMem(second, DX_PLAYTYPE_BACK);
    ChangeVolumeSoundMem(40, first);
    ChangeVolumeSoundMem(200, second);
    // 333 ms, inside the 500 ms of both tracks.
    PassFrames(20);
    EXPECT_EQ(CheckSoundMem(first), 1);
    EXPECT_EQ(CheckSoundMem(second), 1);
    PassFrames(25);  // 750 ms: the one-shot track is over, the looped one goes round
    EXPECT_EQ(CheckSoundMem(second), 0);
    EXPECT_EQ(CheckSoundMem(first), 1);
    PassFrames(120);
    EXPECT_EQ(CheckSoundMem(first), 1);
    // Playing again from the top restarts a finished track.
    PlaySoundMem(second, DX_PLAYTYPE_BACK);
    EXPECT_EQ(CheckSoundMem(second), 1);
}

TEST_F(KitSound, UnknownHandlesAreRefused) {
    // Nothing is loaded in this test, so 0 and 12345 name no sound; -1 is what a failed load
    // returns, so passing that on must be harmless.
    for (int handle : {-1, 0, 12345}) {
        EXPECT_EQ(DuplicateSoundMem(handle), -1);
        EXPECT_EQ(PlaySoundMem(handle, DX_PLAYTYPE_BACK), -1);
        EXPECT_EQ(StopSoundMem(handle), -1);
        EXPECT_EQ(CheckSoundMem(handle), -1);
        EXPECT_EQ(ChangeVolumeSoundMem(100, handle), -1);
        EXPECT_EQ(SetPanSoundMem(100, handle), -1);
        EXPECT_EQ(GetFrequencySoundMem(handle), -1);
        EXPECT_EQ(SetFrequencySoundMem(44100, handle), -1);
        EXPECT_EQ(DeleteSoundMem(handle), -1);
    }
}

// Captured for a video: the kit's own mix at the rate asked for, as many frames as asked, the pan
// heard, and the same calls giving the same samples.
TEST(KitSoundCapture, MixesWhatIsAskedWithItsPanTheSameEachTime) {
    constexpr int kCaptureRate = 48000;
    // 48000 / 60 = 800 samples per channel for one frame; the buffer holds twice that for left and
    // right.
    constexpr int kFrameSamples = kCaptureRate / 60;
    constexpr int kFrames = 6;
    std::vector<int16_t> frame(2 * kFrameSamples);
    // No capture rate is set and no output is open yet, so there is nothing to capture.
    EXPECT_EQ(CaptureSoundFrames(frame.data(), kFrameSamples), -1);
    const fs::path folder =
        fs::temp_directory_path() / ("tarnox_kit_capture_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string tone = (folder / "tone.wav").string();
    ASSERT_TRUE(WriteSoundFile(tone, Tone(200, 1), SoundFileFormat::Wav));
    UseVirtualClock(true);
    // Must come before KitSoundInit, and it holds for the three runs below, which each open the
    // output anew.
    ASSERT_EQ(SetSoundCaptureRate(kCaptureRate), 0);
    // Each run starts from a freshly opened output, so nothing carries over from the run before.
    // Six frames take 100 ms of a 200 ms tone, which therefore sounds throughout.
    auto mix = [&](int pan) {
        KitSoundInit(true);
        EXPECT_EQ(SetSoundCaptureRate(22050), -1);  // the output is already open
        const int handle = LoadSoundMem(tone);
        SetPanSoundMem(pan, handle);
        PlaySoundMem(handle, DX_PLAYTYPE_BACK);
        std::vector<int16_t> samples;
        for (int i = 0; i < kFrames; ++i) {
            // Captured before the clock moves, so the first block begins with the start of the
            // tone.
            EXPECT_EQ(CaptureSoundFrames(frame.data(), kFrameSamples), 0);
            samples.insert(samples.end(), frame.begin(), frame.end());
            AdvanceVirtualClock();
            KitSoundUpdate();
        }
        KitSoundEnd();
        return samples;
    };
    const std::vector<int16_t> left = mix(-10000), again = mix(-10000), right = mix(10000);
    EXPECT_EQ(SetSoundCaptureRate(0), 0);
    UseVirtualClock(false);
    fs::remove_all(folder);

    ASSERT_EQ(left.size(), static_cast<std::size_t>(2 * kFrameSamples * kFrames));
    EXPECT_EQ(left, again);
    // Left samples have even indexes and right ones odd, hence the start at the channel number and
    // the step of 2.
    auto peak = [](const std::vector<int16_t>& samples, int channel) {
        int loudest = 0;
        for (std::size_t i = channel; i < samples.size(); i += 2) {
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        }
        return loudest;
    };
    // Shows that the tone is really in the mix; the comparisons below ask for a clear difference
    // between the sides, not for silence on the far one.
    EXPECT_GT(peak(left, 0), 1000);
    EXPECT_GT(peak(left, 0), 2 * peak(left, 1));
    EXPECT_GT(peak(right, 1), 2 * peak(right, 0));
}

TEST(KitSoundWithoutOutput, LoadingFailsCleanlyBeforeStartAndAfterEnd) {
    // Ending with no output open must do no harm, and neither must the update below, which passes
    // by simply returning.
    KitSoundEnd();
    EXPECT_EQ(LoadSoundMem("anything.wav"), -1);
    KitSoundUpdate();
}

}  // namespace
