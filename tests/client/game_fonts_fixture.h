#pragma once
// A headless kit with the game's own fonts, loaded from the runtime folder's generated res/, and
// a finder for the pixels of one colour: for tests that draw screens and look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "client/base/resources.h"
#include "tests/kit/kit_test_support.h"

class GameFontsTest : public HeadlessKit {
  public:
    // A rectangle of pixels, inclusive; empty while right < 0.
    struct Box {
        int left = 800, top = 600, right = -1, bottom = -1;
        bool Empty() const { return right < 0; }
        int Width() const { return right - left + 1; }
    };

    // The box of every pixel of colour (0xRRGGBB) inside area.
    static Box Find(uint32_t colour, Box area = {0, 0, 799, 599}) {
        Box box;
        for (int y = area.top; y <= area.bottom; ++y) {
            for (int x = area.left; x <= area.right; ++x) {
                if (Pixel(x, y) != colour) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }

  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(TARNOX_RUNTIME_DIR);
        StartKit();
        ClearResourceRegistry();
        ASSERT_TRUE(LoadFonts()) << "the runtime folder needs res/font";
    }
    void TearDown() override {
        ClearResourceRegistry();
        std::filesystem::current_path(previous);
        HeadlessKit::TearDown();
    }

    std::filesystem::path previous;
};
