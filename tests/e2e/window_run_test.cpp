// The real client in a real window (on a virtual display of its own), driven from a script for a
// few seconds: the title, a run with digging, the pause menu and back. The headless tests draw
// into the same back buffer; this one also goes through the window, its presenting and its keys.
#include <gtest/gtest.h>

#include "tests/e2e/client_harness.h"
#include "tests/e2e/virtual_display.h"

namespace {

constexpr int kFrames = 240;
constexpr int kPausedShot = 200;
constexpr int kLastShot = 235;

TEST(WindowRun, AShortPlayInAWindowPausesResumesAndEndsCleanly) {
    e2e::VirtualDisplay display;
    if (!display.Running()) {
        // Only a machine without Xvfb may skip the windowed path; where it is installed, a
        // display that does not start fails the test rather than passing it unseen.
        ASSERT_FALSE(e2e::VirtualDisplay::Installed()) << "Xvfb is installed but did not start";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    client_e2e::ClientFolder folder;
    // Keyboard set 0: J starts and digs, S faces down, Q pauses; Escape resumes.
    folder.WriteScript("script.txt", {"5 tap J", "10 tap J", "30 key S down", "30 key J down",
                                      "150 key J up", "150 key S up", "180 tap Q", "220 tap ESC"});
    const client_e2e::ClientRun run =
        folder.Run({"--virtual-clock", "--seed", "1", "--script", "script.txt", "--frames",
                    std::to_string(kFrames), "--text-boxes", "--screenshot",
                    std::to_string(kPausedShot) + ":paused.png", "--screenshot",
                    std::to_string(kLastShot) + ":resumed.png"},
                   {"DISPLAY=" + display.Name(), "WAYLAND_DISPLAY=",
                    "LSAN_OPTIONS=suppressions=" TARNOX_SOURCE_DIR "/tests/e2e/window_leaks.supp"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string paused = client_e2e::ReadText(folder.Path("paused.png.boxes"));
    EXPECT_NE(paused.find("再開"), std::string::npos) << paused;
    const std::string resumed = client_e2e::ReadText(folder.Path("resumed.png.boxes"));
    EXPECT_EQ(resumed.find("再開"), std::string::npos) << resumed;
    EXPECT_NE(resumed.find(" m"), std::string::npos) << "the depth read-out of the run";
}

}  // namespace
