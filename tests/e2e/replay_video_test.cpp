// A run recorded by the real client headless, then written as a video by --replay --video and
// read back through the kit's own reader: codecs, size, rate, one picture per replay frame, the
// length, and sound that is heard; and what --video refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "client/replay/replay_format.h"
#include "kit/video/ffmpeg/video_probe.h"
#include "tests/e2e/client_harness.h"

namespace {

namespace fs = std::filesystem;
using client_e2e::ClientFolder;
using client_e2e::ClientRun;

constexpr double kFrameSeconds = 1.0 / 60;

// A few seconds of one player from the title: joined by Enter, digging down, a bomb (heard),
// then Escape held until the game leaves to the title, which ends the recording.
fs::path RecordShortRun(const ClientFolder& folder) {
    folder.WriteScript(
        "script.txt", {"10 tap ENTER", "22 tap ENTER", "27 key S down", "30 key J down", "90 tap K",
                       "130 key J up", "130 key S up", "140 key ESC down", "235 key ESC up"});
    const ClientRun run = folder.Run({"--headless", "--virtual-clock", "--seed", "5", "--script",
                                      "script.txt", "--frames", "250", "--draw-only-screenshots"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<fs::path> files;
    const fs::path replays = folder.Path("save/replays");
    if (fs::is_directory(replays)) {
        for (const auto& entry : fs::directory_iterator(replays)) files.push_back(entry.path());
    }
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path() : files[0];
}

// The replay's frames from the first of its play on (the frame its first player joined): the
// difficulty screen before it, which only waited, is left out of the video.
std::size_t PlayedFrames(const fs::path& file) {
    Replay replay;
    std::string why;
    EXPECT_TRUE(DecodeReplay(client_e2e::ReadText(file), &replay, &why)) << why;
    std::int32_t firstPlay = -1;
    for (const std::int32_t frame : replay.joinFrames) {
        if (frame >= 0 && (firstPlay < 0 || frame < firstPlay)) firstPlay = frame;
    }
    EXPECT_GT(firstPlay, 0) << "the run waited on its difficulty screen first";
    return replay.frames.size() - static_cast<std::size_t>(std::max(firstPlay, 0));
}

// Nothing but the named files in the folder's top level: no temporary left behind.
std::vector<std::string> Leftovers(const ClientFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path(""))) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    return names;
}

class ReplayVideoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = new ClientFolder();
        replay = new fs::path(RecordShortRun(*folder));
    }
    static void TearDownTestSuite() {
        delete replay;
        delete folder;
    }
    static ClientFolder* folder;
    static fs::path* replay;
};
ClientFolder* ReplayVideoTest::folder = nullptr;
fs::path* ReplayVideoTest::replay = nullptr;

// Both containers: one picture per replay frame from the first of its play at 60 a second,
// 800 x 600, as long as that to within a frame, with the game's sound in stereo at 48 kHz and
// audible; and the same replay written again gives the same file, byte for byte.
TEST_F(ReplayVideoTest, ExportsOpenWithEveryFrameAndTheSound) {
    ASSERT_FALSE(replay->empty());
    const std::size_t frames = PlayedFrames(*replay);
    ASSERT_GT(frames, 120u);
    const double seconds = static_cast<double>(frames) * kFrameSeconds;
    const struct {
        const char* file;
        const char* videoCodec;
        const char* audioCodec;
    } cases[] = {{"run.mp4", "h264", "aac"}, {"run.webm", "vp9", "opus"}};
    for (const auto& c : cases) {
        const ClientRun run = folder->Run({"--replay", replay->string(), "--video", c.file});
        ASSERT_EQ(run.status, 0) << c.file << run.out << run.err;
        const std::string total = std::to_string(frames);
        EXPECT_NE(run.err.find("video: 100% (" + total + "/" + total + " frames)"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.out.find(std::string(c.file) + ": " + total + " frames"), std::string::npos)
            << run.out;
        VideoFileFacts facts;
        std::string why;
        ASSERT_TRUE(ReadVideoFileFacts(folder->Path(c.file).string(), &facts, &why)) << why;
        EXPECT_EQ(facts.videoCodec, c.videoCodec);
        EXPECT_EQ(facts.width, 800);
        EXPECT_EQ(facts.height, 600);
        EXPECT_DOUBLE_EQ(facts.framesPerSecond, 60.0) << c.file;
        EXPECT_EQ(facts.videoFrames, static_cast<long long>(frames)) << c.file;
        EXPECT_NEAR(facts.videoSeconds, seconds, kFrameSeconds) << c.file;
        EXPECT_EQ(facts.audioCodec, c.audioCodec);
        EXPECT_EQ(facts.sampleRate, 48000);
        EXPECT_EQ(facts.channels, 2);
        // The encoders' last frame of sound may run a little past the last picture.
        EXPECT_NEAR(facts.audioSeconds, seconds, 2 * kFrameSeconds) << c.file;
        EXPECT_GT(facts.audioPeak, 0.01) << c.file;
        EXPECT_LT(facts.audioPeak, 1.0) << c.file;
        // Made to be shared: as readable as the umask allows, as a screenshot is.
        const mode_t mask = umask(0);
        umask(mask);
        struct stat info {};
        ASSERT_EQ(stat(folder->Path(c.file).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask) << c.file;
    }
    // Dust, particles and the pitch of sounds are random too, yet seeded the same every time.
    const ClientRun again = folder->Run({"--replay", replay->string(), "--video", "again.mp4"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(client_e2e::ReadText(folder->Path("again.mp4")) ==
                client_e2e::ReadText(folder->Path("run.mp4")));
    EXPECT_TRUE(Leftovers(*folder).empty());
}

// What --video refuses, each with its status and a line that says why; a failed export leaves
// neither the video nor its temporary, and an older file of that name stays as it was.
TEST_F(ReplayVideoTest, RefusalsLeaveNoFile) {
    ASSERT_FALSE(replay->empty());
    folder->WriteFile("bad.tnxreplay", "not a replay at all\n");
    const std::string good = replay->string();
    const std::string older = "an older file\n";
    // output: the video asked for. With an older file of that name in place, it must be left as
    // it was; without one, none may appear.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* says;
        const char* output;
        bool olderInPlace;
    } cases[] = {
        {{"--video", "alone.mp4"},
         2,
         "--video needs --replay FILE\nusage: tarnox",
         "alone.mp4",
         false},
        {{"--replay", good, "--video", "film.avi"},
         2,
         "must end in .mp4 or .webm",
         "film.avi",
         false},
        {{"--replay", folder->Path("bad.tnxreplay").string(), "--video", "kept.mp4"},
         2,
         "not a replay this program can read",
         "kept.mp4",
         true},
        {{"--replay", good, "--video", "cut.mp4", "--frames", "50"},
         1,
         "cut.mp4: the video was not written: stopped before the end",
         "cut.mp4",
         false},
        // Stopped midway, after frames were already encoded.
        {{"--replay", good, "--video", "earlier.mp4", "--frames", "50"},
         1,
         "earlier.mp4: the video was not written: stopped before the end",
         "earlier.mp4",
         true},
        {{"--replay", good, "--video", "no/such/folder/run.mp4"},
         1,
         "no/such/folder/run.mp4: the video was not written",
         "no/such/folder",
         false},
    };
    for (const auto& c : cases) {
        if (c.olderInPlace) folder->WriteFile(c.output, older);
        const ClientRun run = folder->Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.says << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        if (c.olderInPlace) {
            EXPECT_EQ(client_e2e::ReadText(folder->Path(c.output)), older) << c.output;
        } else {
            EXPECT_FALSE(fs::exists(folder->Path(c.output))) << c.output;
        }
    }
    EXPECT_TRUE(Leftovers(*folder).empty());
}

// A program without its video module plays as ever, but --video says which module it lacks, why
// the loader refused it and which package brings it, exits with 1 and leaves no file.
TEST_F(ReplayVideoTest, MissingModuleIsReportedNotACrash) {
    ASSERT_FALSE(replay->empty());
    const fs::path moved = folder->Path("moved");
    fs::create_directories(moved);
    fs::copy_file(TARNOX_CLIENT_PATH, moved / "Tarnox");
    const ClientRun run = folder->RunProgram((moved / "Tarnox").string(),
                                             {"--replay", replay->string(), "--video", "lost.mp4"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("lost.mp4: the video was not written: the video module "
                           "libtarnox-video.so was not found"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find((moved / "libtarnox-video.so").string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot open shared object file"), std::string::npos) << run.err;
    // Installed, the module is a package of its own that the game only suggests.
    EXPECT_NE(run.err.find("it comes with the package tarnox-video"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder->Path("lost.mp4")));
    EXPECT_TRUE(Leftovers(*folder).empty());
    // A broken module beside the program: the loader's refusal is reported, never a crash.
    client_e2e::WriteText(moved / "libtarnox-video.so", "not a library\n");
    const ClientRun broken = folder->RunProgram(
        (moved / "Tarnox").string(), {"--replay", replay->string(), "--video", "lost.mp4"});
    EXPECT_EQ(broken.status, 1) << broken.err;
    EXPECT_NE(broken.err.find("the video module " + (moved / "libtarnox-video.so").string() +
                              " could not be loaded: "),
              std::string::npos)
        << broken.err;
    EXPECT_FALSE(fs::exists(folder->Path("lost.mp4")));
    fs::remove_all(moved);
}

}  // namespace
