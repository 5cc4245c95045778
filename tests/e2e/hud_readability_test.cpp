// The heads-up display of the real client, headless, at the surface where the bright sky lies
// behind it: every text of the display stands out from what is behind it (a contrast of 4.5 to 1
// measured from the screenshot), in both languages, and the notice of a screenshot saved with F12
// covers none of it.
#include <gtest/gtest.h>

#include <string>

#include "tests/client/text_contrast.h"
#include "tests/e2e/scene_harness.h"
#include "tests/e2e/text_boxes_file.h"

namespace {

using client_e2e::Box;
using client_e2e::Overlap;
using client_e2e::ReadBoxes;
using scene_e2e::SceneClient;

// The display's band at the top of the screen, where the panels lie.
constexpr int kHudBandBottom = 160;

// Joined at 10 on Normal, the first player stands at the surface; P2's column invites a second.
// F12 at 150 saves a screenshot, whose notice is up at 200.
TEST(HudReadability, TheDisplayReadsOverTheSkyAndTheNoticeCoversNone) {
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        SceneClient client;
        ASSERT_EQ(client.Play({"5 tap J", "10 tap J", "150 tap F12"}, 201, {200},
                              {"--text-boxes", "--language", language}),
                  0)
            << client.errors;
        const scene_e2e::Screenshot shot = client.Shot(200);
        auto pixel = [&](int x, int y) { return shot.Pixel(x, y); };
        const std::vector<Box> boxes = ReadBoxes(client.Path("shot200.png.boxes"));
        int measured = 0;
        const Box* notice = nullptr;
        for (const Box& box : boxes) {
            if (box.text.find(language == std::string("ja") ? "スクリーンショット"
                                                            : "Screenshot") != std::string::npos) {
                notice = &box;
            }
            if (box.bottom > kHudBandBottom) continue;
            ++measured;
            EXPECT_GE(text_contrast::BoxContrast(pixel, box.left, box.top, box.right, box.bottom),
                      text_contrast::kReadable)
                << "[" << box.text << " ] at " << box.left << "," << box.top;
        }
        // Two tools with their figures and labels, the health, the bombs, the drain, and the
        // invitation of the second player.
        EXPECT_GE(measured, 10);
        ASSERT_NE(notice, nullptr) << client_e2e::ReadText(client.Path("shot200.png.boxes"));
        for (const Box& box : boxes) {
            if (&box == notice) continue;
            EXPECT_FALSE(Overlap(*notice, box)) << "the notice covers [" << box.text << " ]";
        }
    }
}

}  // namespace
