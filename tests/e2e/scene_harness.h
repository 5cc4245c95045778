#pragma once
// The real Tarnox client run headless in a scratch folder from a script of input events, on the
// virtual clock with a fixed seed, and watched through its statistics line (the iteration at
// which it ended), its ranking files and its screenshots.
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/client_harness.h"

namespace scene_e2e {

namespace fs = std::filesystem;

using client_e2e::ReadText;

// An 800 x 600 RGB screenshot.
class Screenshot {
  public:
    bool Load(const fs::path& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
        image.format = PNG_FORMAT_RGB;
        width_ = static_cast<int>(image.width);
        height_ = static_cast<int>(image.height);
        pixels_.resize(PNG_IMAGE_SIZE(image));
        return png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr) != 0;
    }
    // 0xRRGGBB; black outside the picture.
    uint32_t Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    // Pixels of exactly this colour inside the box (inclusive corners).
    int Count(uint32_t colour, int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) count += Pixel(x, y) == colour;
        }
        return count;
    }

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kYellow = 0xFFFF00;

// The white "Tarnox" heading of the title and difficulty screens.
inline bool ShowsGameTitle(const Screenshot& shot) {
    return shot.Count(kWhite, 250, 70, 550, 150) > 200;
}
// The white heading "レコード [...]" of the ranking page.
inline bool ShowsRankingHeading(const Screenshot& shot) {
    return shot.Count(kWhite, 150, 0, 650, 42) > 200;
}
// The title menu's first item "はじめる" at full size (the cursor on it) around y 300.
inline bool ShowsTitleMenuOnFirstItem(const Screenshot& shot) {
    return shot.Count(kWhite, 300, 250, 500, 302) > 100;
}
// The red "Ｄｅｆｅａｔｅｄ" caption, once fully faded in.
inline bool ShowsDefeatCaption(const Screenshot& shot) {
    return shot.Count(kRed, 150, 230, 650, 302) > 200;
}

// The client run from a script on the virtual clock with seed 1, in its own scratch folder.
class SceneClient : public client_e2e::ClientFolder {
  public:
    // Runs the script (event lines in any order) for at most frameLimit iterations, taking a
    // screenshot after each iteration listed. Returns the exit status.
    int Play(const std::vector<std::string>& script, int frameLimit,
             const std::vector<int>& screenshotFrames = {},
             const std::vector<std::string>& moreArguments = {}) {
        WriteScript("script.txt", script);
        std::vector<std::string> arguments = {
            "--headless", "--virtual-clock", "--seed",
            "1",          "--stats",         "--script",
            "script.txt", "--frames",        std::to_string(frameLimit)};
        arguments.insert(arguments.end(), moreArguments.begin(), moreArguments.end());
        for (int frame : screenshotFrames) {
            arguments.push_back("--screenshot");
            arguments.push_back(std::to_string(frame) + ":" + ShotName(frame));
        }
        client_e2e::ClientRun run = Run(arguments, environment);
        output = run.out;
        errors = run.err;
        return run.status;
    }

    // The iteration at which the run ended, from the statistics line; -1 without one.
    int FramesRun() const {
        size_t at = output.find("stats frames=");
        return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + 13);
    }

    Screenshot Shot(int frame) const {
        Screenshot shot;
        shot.Load(Path(ShotName(frame)));
        return shot;
    }

    std::string output, errors;
    std::vector<std::string> environment;  // NAME=VALUE added for every run

  private:
    static std::string ShotName(int frame) { return "shot" + std::to_string(frame) + ".png"; }
};

// Script lines: Decide on the title's first item, then join with Dig on the difficulty screen
// (keyboard set 0: J is Dig and Decide, W and S are Up and Down, Q is Pause). Play runs from
// startFrame + 5 on.
inline std::vector<std::string> StartSinglePlayerRun(int startFrame) {
    return {std::to_string(startFrame) + " tap J", std::to_string(startFrame + 5) + " tap J"};
}

// Adds lines that quit the game from frame on if, and only if, the title shows with its cursor
// on item `cursor`: the cursor is moved to the last item "終了", Decide is pressed, and the
// question that follows is answered "はい" (Left, then Decide). Returns the iteration at which
// the game then ends.
inline int QuitFromTitle(int frame, int cursor, std::vector<std::string>* script) {
    constexpr int kLastItem = 4;
    bool wrapUp = cursor == 0;  // Up wraps from the first item to the last
    int presses = wrapUp ? 1 : kLastItem - cursor;
    for (int i = 0; i < presses; ++i) {
        script->push_back(std::to_string(frame + 2 * i) + (wrapUp ? " tap W" : " tap S"));
    }
    int decide = frame + 2 * presses;
    script->push_back(std::to_string(decide) + " tap J");
    script->push_back(std::to_string(decide + 2) + " tap A");
    script->push_back(std::to_string(decide + 4) + " tap J");
    return decide + 4;
}

}  // namespace scene_e2e
