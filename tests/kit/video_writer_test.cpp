#include "kit/video/video_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/video/ffmpeg/video_probe.h"
#include "kit/video/video_module.h"

namespace {

namespace fs = std::filesystem;

// A small format keeps the encoders quick.
constexpr int kWidth = 160, kHeight = 120, kFrameRate = 60, kSampleRate = 48000;
constexpr int kSamplesPerFrame = kSampleRate / kFrameRate;

// The build's own module, loaded once for the whole program.
const VideoModuleTable* BuildModule() {
    static std::string why;
    static const VideoModuleTable* module = LoadVideoModuleFrom(TARNOX_VIDEO_MODULE_PATH, &why);
    EXPECT_NE(module, nullptr) << why;
    return module;
}

class VideoWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    static VideoFormat Format() {
        VideoFormat format;
        format.width = kWidth;
        format.height = kHeight;
        format.framesPerSecond = kFrameRate;
        format.sampleRate = kSampleRate;
        return format;
    }
    // A moving bar over grey and a quiet tone, frames of them.
    static bool AddFrames(CVideoWriter& writer, int frames) {
        std::vector<std::uint32_t> pixels(kWidth * kHeight, 0xFF808080u);
        std::vector<std::int16_t> sound(2 * kSamplesPerFrame);
        for (int f = 0; f < frames; ++f) {
            for (int y = 0; y < kHeight; ++y) pixels[y * kWidth + (f * 3) % kWidth] = 0xFFFF2000u;
            for (int i = 0; i < kSamplesPerFrame; ++i) {
                const auto value =
                    static_cast<std::int16_t>(6000 * std::sin((f * kSamplesPerFrame + i) * 0.06));
                sound[2 * i] = sound[2 * i + 1] = value;
            }
            if (!writer.AddFrame(pixels.data()) || !writer.AddSound(sound.data(), kSamplesPerFrame))
                return false;
        }
        return true;
    }

    fs::path folder = fs::temp_directory_path() / ("tarnox_video_" + std::to_string(getpid()));
};

// Both containers hold every picture, last as long as they do, and carry the sound heard.
TEST_F(VideoWriterTest, WritesEveryFrameAndTheSound) {
    const struct {
        const char* name;
        const char* videoCodec;
        const char* audioCodec;
    } cases[] = {{"a.mp4", "h264", "aac"}, {"b.WEBM", "vp9", "opus"}};
    for (const auto& c : cases) {
        const std::string path = PathOf(c.name);
        const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(descriptor, 0);
        {
            CVideoWriter writer(BuildModule());
            ASSERT_TRUE(writer.Open(descriptor, c.name, Format())) << writer.Error();
            ASSERT_TRUE(AddFrames(writer, 45)) << writer.Error();
            ASSERT_TRUE(writer.Finish()) << writer.Error();
            EXPECT_FALSE(writer.AddFrame(nullptr));  // nothing after the end
        }
        close(descriptor);
        VideoFileFacts facts;
        std::string why;
        ASSERT_TRUE(ReadVideoFileFacts(path, &facts, &why)) << why;
        EXPECT_EQ(facts.videoCodec, c.videoCodec);
        EXPECT_EQ(facts.width, kWidth);
        EXPECT_EQ(facts.height, kHeight);
        EXPECT_EQ(facts.videoFrames, 45);
        EXPECT_NEAR(facts.videoSeconds, 0.75, 1.0 / kFrameRate);
        EXPECT_EQ(facts.audioCodec, c.audioCodec);
        EXPECT_NEAR(facts.audioSeconds, 0.75, 2.0 / kFrameRate);
        EXPECT_GT(facts.audioPeak, 0.05);
    }
}

// Names it does not know, calls out of order, and a file it cannot write: each refused with a
// reason, never a crash.
TEST_F(VideoWriterTest, RefusesWhatItCannotWrite) {
    EXPECT_TRUE(VideoNameSupported("run.mp4"));
    EXPECT_TRUE(VideoNameSupported("dir/Run.WebM"));
    for (const char* name : {"run.avi", "mp4", ".mp4", "run.mp4.txt", ""}) {
        EXPECT_FALSE(VideoNameSupported(name)) << name;
        CVideoWriter writer(BuildModule());
        EXPECT_FALSE(writer.Open(-1, name, Format())) << name;
        EXPECT_FALSE(writer.Error().empty());
    }
    CVideoWriter unopened(BuildModule());
    EXPECT_FALSE(unopened.AddFrame(nullptr));
    EXPECT_FALSE(unopened.AddSound(nullptr, 10));
    EXPECT_FALSE(unopened.Finish());
    VideoFormat noSize = Format();
    noSize.width = 0;
    EXPECT_FALSE(CVideoWriter(BuildModule()).Open(-1, "run.mp4", noSize));

    // A descriptor open for reading only: the first write fails and says so.
    const std::string path = PathOf("read_only.mp4");
    close(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    const int descriptor = open(path.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    CVideoWriter writer(BuildModule());
    const bool written =
        writer.Open(descriptor, "run.mp4", Format()) && AddFrames(writer, 30) && writer.Finish();
    close(descriptor);
    EXPECT_FALSE(written);
    EXPECT_FALSE(writer.Error().empty());

    VideoFileFacts facts;
    std::string why;
    EXPECT_FALSE(ReadVideoFileFacts(PathOf("missing.mp4"), &facts, &why));
    EXPECT_FALSE(why.empty());
}

// Where the module is looked for: beside the program, the installed folder, and that folder found
// from a moved program; relative or unknown folders are skipped and no place comes twice.
TEST(VideoWriterModule, LooksBesideTheProgramThenWhereItIsInstalled) {
    const struct {
        const char* program;
        const char* installed;
        const char* fromProgram;
        std::vector<std::string> expected;
    } cases[] = {
        {"/opt/t/games",
         "/usr/lib/x86_64-linux-gnu/tarnox",
         "../lib/tarnox",
         {"/opt/t/games/libtarnox-video.so", "/usr/lib/x86_64-linux-gnu/tarnox/libtarnox-video.so",
          "/opt/t/lib/tarnox/libtarnox-video.so"}},
        {"/usr/games",
         "/usr/lib/tarnox",
         "../lib/tarnox",
         {"/usr/games/libtarnox-video.so", "/usr/lib/tarnox/libtarnox-video.so"}},
        {"", "/usr/lib/tarnox", "../lib/tarnox", {"/usr/lib/tarnox/libtarnox-video.so"}},
        {"games", "lib/tarnox", "../lib/tarnox", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VideoModuleCandidates(c.program, c.installed, c.fromProgram), c.expected)
            << c.program;
    }
}

// A module that is missing or not a library is refused with its path and the loader's reason; a
// writer without a module refuses to open and says why.
TEST(VideoWriterModule, RefusesWhatDoesNotLoad) {
    const fs::path folder =
        fs::temp_directory_path() / ("tarnox_module_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string missing = (folder / "libtarnox-video.so").string();
    std::string why;
    EXPECT_EQ(LoadVideoModuleFrom(missing, &why), nullptr);
    EXPECT_NE(why.find(missing), std::string::npos) << why;
    EXPECT_NE(why.find("cannot open shared object file"), std::string::npos) << why;

    const std::string text = (folder / "text.so").string();
    close(open(text.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    why.clear();
    EXPECT_EQ(LoadVideoModuleFrom(text, &why), nullptr);
    EXPECT_NE(why.find("the video module " + text + " could not be loaded: "), std::string::npos)
        << why;
    fs::remove_all(folder);

    CVideoWriter none(nullptr);
    EXPECT_FALSE(none.Open(-1, "run.mp4", VideoFormat()));
    EXPECT_FALSE(none.Error().empty());
    EXPECT_FALSE(none.AddFrame(nullptr));
    EXPECT_FALSE(none.Finish());
}

}  // namespace
