// The generated sound effects and music tracks exist under the names the game plays, in the
// formats it loads, and are audible without clipping or clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/asset_names.h"
#include "tests/tools/asset_files.h"

namespace {
constexpr int kSampleRate = 44100;
// -1 dBFS on a 16-bit scale.
constexpr int kLoudestAllowed = 29204;

int PeakOf(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}
}  // namespace

TEST(SoundAssets, EveryEffectIsAShortAudibleUnclippedWav) {
    for (const char* stem : kSoundEffects) {
        WavSound sound;
        std::string error;
        ASSERT_TRUE(ReadWav(AssetPath(kSoundEffectFolder, stem, ".wav"), &sound, &error)) << error;
        EXPECT_EQ(sound.sampleRate, kSampleRate) << stem;
        EXPECT_EQ(sound.bitsPerSample, 16) << stem;
        EXPECT_EQ(sound.channels, 1) << stem;
        double seconds = static_cast<double>(sound.samples.size()) / kSampleRate;
        EXPECT_GT(seconds, 0.03) << stem;
        EXPECT_LT(seconds, 8.0) << stem;
        int peak = PeakOf(sound.samples, 0, sound.samples.size());
        EXPECT_LE(peak, kLoudestAllowed) << stem << " peaks above -1 dBFS";
        EXPECT_GE(peak, 3000) << stem << " is nearly silent";
        // Starting and ending at silence keeps playback free of clicks.
        EXPECT_LT(PeakOf(sound.samples, 0, 8), 1500) << stem << " starts with a jump";
        EXPECT_LT(PeakOf(sound.samples, sound.samples.size() - 8, sound.samples.size()), 300)
            << stem << " ends with a jump";
    }
}

TEST(SoundAssets, EveryMusicTrackIsAStereoVorbisLoopOfOneToTwoMinutes) {
    for (const char* stem : kMusicTracks) {
        OggSummary ogg;
        std::string error;
        ASSERT_TRUE(ReadOggSummary(AssetPath(kMusicFolder, stem, ".ogg"), &ogg, &error)) << error;
        EXPECT_EQ(ogg.sampleRate, kSampleRate) << stem;
        EXPECT_EQ(ogg.channels, 2) << stem;
        double seconds = static_cast<double>(ogg.lastGranule) / kSampleRate;
        EXPECT_GE(seconds, 60.0) << stem;
        EXPECT_LE(seconds, 120.0) << stem;
    }
}

namespace {

double MeanOf(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t sample : samples) sum += sample;
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

}  // namespace

// An effect that swings about an offset wastes headroom and thumps when it starts and stops.
TEST(SoundAssets, EffectsSwingAboutZeroAndTheDirtDigFadesOut) {
    constexpr double kMostOffset = 0.005 * 32768;  // half a percent of full scale
    for (const char* stem : kSoundEffects) {
        WavSound sound;
        std::string error;
        ASSERT_TRUE(ReadWav(AssetPath(kSoundEffectFolder, stem, ".wav"), &sound, &error)) << error;
        EXPECT_LT(std::abs(MeanOf(sound.samples)), kMostOffset) << stem << " has a DC offset";
    }
    WavSound dirt;
    std::string error;
    ASSERT_TRUE(ReadWav(AssetPath(kSoundEffectFolder, kSeMineDirt.c_str(), ".wav"), &dirt, &error));
    const size_t n = dirt.samples.size();
    const size_t last20Ms = kSampleRate / 50;
    ASSERT_GT(n, 2 * last20Ms);
    const int peak = PeakOf(dirt.samples, 0, n);
    EXPECT_LT(PeakOf(dirt.samples, n - last20Ms, n), peak / 8) << "the dig sound is cut off";
}
