// The heads-up display drawn into the headless back buffer, found by the colours it uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/base/frame_state.h"
#include "client/base/resources.h"
#include "client/input/input.h"
#include "client/players/hud/hud_gauge.h"
#include "client/players/hud/hud_layout.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/world/map_draw.h"
#include "kit/draw/graphics.h"
#include "kit/draw/text_boxes.h"
#include "kit/system/screenshot.h"
#include "tests/client/players/drawn_world_fixture.h"
#include "tests/client/text_contrast.h"

namespace {

namespace fs = std::filesystem;

TEST(HudColours, LowHealthBlinksRed) {
    int blink = 7;
    EXPECT_EQ(HealthColour(0.8, blink), (Rgb{0, 255, 0}));
    EXPECT_EQ(blink, 0);
    EXPECT_EQ(HealthColour(0.5, blink), (Rgb{255, 255, 0}));
    std::vector<int> reds;
    for (int frame = 0; frame < 33; ++frame) reds.push_back(HealthColour(0.25, blink).r);
    EXPECT_EQ(reds[0], 255);
    EXPECT_EQ(reds[30], 255 - 6 * 30);
    EXPECT_EQ(reds[31], 255);  // past 30 the pulse starts over
    HealthColour(0.31, blink);
    EXPECT_EQ(blink, 0);
}

TEST(HudLayout, PanelColumns) {
    EXPECT_EQ(PanelCentreX(0, false), 100);
    EXPECT_EQ(PanelCentreX(3, false), 700);
    EXPECT_EQ(PanelCentreX(5, true), 400);
}

// The columns of a run of pixels.
struct Span {
    int left = 800, right = -1;
    bool Empty() const { return right < 0; }
    int CentreX() const { return (left + right) / 2; }
};

class HudRender : public DrawnWorld {
  protected:
    void SetUp() override { SetUpWorld(4); }  // four pads: every offline panel has a player
    // The columns of the pixels that pass a test within one local player's quarter of the
    // screen, between two rows.
    template <typename Test>
    static Span FindInColumn(Test test, int index, int top, int bottom) {
        Span box;
        for (int y = top; y <= bottom; ++y) {
            for (int x = index * 200; x < index * 200 + 200; ++x) {
                const uint32_t p = Pixel(x, y);
                if (!test(p >> 16, (p >> 8) & 0xFF, p & 0xFF)) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
            }
        }
        return box;
    }
};

TEST_F(HudRender, TwoOfflinePlayersHaveTheirPanelsAndTheOthersInvite) {
    CPlayer first(0), second(1), third(2), fourth(3);
    for (CPlayer* p : {&first, &fourth}) {
        p->joined = true;
        p->y = 200;
    }
    fourth.bombs = 12;
    DrawBox(0, 0, 800, 600, GetColor(0, 0, 0), true);
    for (CPlayer* p : {&first, &second, &third, &fourth}) p->DrawOverlay();

    // The health gauge, green at full health, centred on each joined panel (caps included).
    auto green = [](int r, int g, int b) { return g > 150 && r < 80 && b < 80; };
    for (auto [index, centre] : {std::pair{0, 100}, std::pair{3, 700}}) {
        SCOPED_TRACE(index);
        const Span gauge = FindInColumn(green, index, 100, 115);
        ASSERT_FALSE(gauge.Empty());
        EXPECT_NEAR(gauge.CentreX(), centre, 2);
        EXPECT_LE(gauge.left, centre - 64);  // the fill's full 128 pixels, and the caps
        EXPECT_GE(gauge.right, centre + 63);
    }
    // The unjoined players' columns invite them in grey and show no panel.
    auto grey = [](int r, int g, int b) { return r == 220 && g == 220 && b == 220; };
    for (int index : {1, 2}) {
        EXPECT_FALSE(FindInColumn(grey, index, 20, 85).Empty()) << index;
        EXPECT_TRUE(FindInColumn(green, index, 100, 115).Empty()) << index;
    }
    // Twelve bombs: one 16-pixel icon under the gauge's left end (X - 64, clear of the side wall)
    // with the count beside it, and no further rows of icons.
    auto anything = [](int r, int g, int b) { return r + g + b > 0; };
    const Span bombRow = FindInColumn(anything, 3, 121, 133);
    EXPECT_NEAR(bombRow.left, 700 - 64, 2);
    EXPECT_GT(bombRow.right, 700 - 64 + 16 + 10) << "the count beside the icon";
    EXPECT_TRUE(FindInColumn(anything, 3, 137, 147).Empty());
}

// Online, another player's compact panel lies on a dark backing, so it reads over the bright sky,
// and its health number is white over the gauge (green on green did not read).
TEST_F(HudRender, AnOnlinePlayersPanelReadsOverTheSky) {
    frameState.onlineActive = true;
    CPlayer other(2);  // the second row of the left column, its top at y 76
    other.remote = true;
    other.joined = true;
    other.name = "Cid";
    other.y = 200;
    const unsigned int sky = GetColor(60, 170, 255);
    DrawBox(0, 0, 800, 600, sky, true);
    other.DrawOverlay();

    auto skyBlue = [](uint32_t p) { return p == 0x3CAAFF; };
    // Beside the name, above the depth read-out: inside the backing, darkened.
    const uint32_t backed = Pixel(180, 78);
    EXPECT_FALSE(skyBlue(backed));
    EXPECT_LT(backed & 0xFF, 140) << std::hex << backed;
    // Past the backing's right edge, and between the rows: the sky as it was.
    EXPECT_TRUE(skyBlue(Pixel(230, 78)));
    EXPECT_TRUE(skyBlue(Pixel(100, 128)));
    // The health number: white pixels over the gauge's left end.
    auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    EXPECT_FALSE(FindInColumn(white, 0, 90, 103).Empty());
}

// Every text of the display keeps a contrast of 4.5 to 1 with what lies behind it, whatever the
// ground: the bright sky and a white cloud at the surface, the lit dirt, lava, and the dark
// underground. Offline a joined player losing health to the depth beside one who may still join;
// online the local panel, in a frenzy, beside another player's.
TEST_F(HudRender, EveryTextReadsOverAnyGround) {
    const struct {
        const char* name;
        unsigned int rgb;
    } grounds[] = {{"sky", 0x3CAAFF},
                   {"cloud", 0xFFFFFF},
                   {"dirt", 0xA0603C},
                   {"lava", 0xFF8C1E},
                   {"underground", 0x141018}};
    for (const bool online : {false, true}) {
        for (const auto& ground : grounds) {
            SCOPED_TRACE(std::string(ground.name) + (online ? ", online" : ", offline"));
            frameState.onlineActive = online;
            CPlayer first(0), second(online ? 3 : 1);
            first.joined = true;
            first.frenzy = online ? 300 : 0;
            first.y = 200;
            first.pickLevel = 3;
            first.drainPerSecond = 1.5;
            first.drainCause = HurtDepth;
            second.joined = online;
            second.remote = online;
            second.name = "Cid";
            second.y = 200;
            playerOnline.localPlayer = online ? &first : nullptr;
            DrawBox(0, 0, 800, 600,
                    GetColor(ground.rgb >> 16, (ground.rgb >> 8) & 0xFF, ground.rgb & 0xFF), true);
            first.DrawOverlay();
            second.DrawOverlay();
            ScreenFlip();
            int width = 0, height = 0;
            const uint32_t* pixels = PresentedPixels(&width, &height);
            ASSERT_NE(pixels, nullptr);
            auto pixel = [&](int x, int y) { return pixels[y * width + x] & 0xFFFFFFu; };
            int measured = 0;
            for (const TextBox& box : PresentedTextBoxes()) {
                // The display's band at the top; the labels over the players are the world's.
                if (box.bottom > 160 || box.left < 0 || box.right > width || box.top < 0) continue;
                ++measured;
                EXPECT_GE(
                    text_contrast::BoxContrast(pixel, box.left, box.top, box.right, box.bottom),
                    text_contrast::kReadable)
                    << "[" << box.text << "] at " << box.left << "," << box.top;
            }
            EXPECT_GE(measured, online ? 12 : 9);
            playerOnline.localPlayer = nullptr;  // the players end with this round
        }
    }
    frameState.onlineActive = false;
}

}  // namespace
