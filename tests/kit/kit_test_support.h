#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/draw/graphics_internal.h"
#include "kit/system/automation.h"
#include "kit/system/system.h"

// A headless kit for one test: started with the given automation, ended afterwards.
class HeadlessKit : public ::testing::Test {
  protected:
    void StartKit(KitAutomation automation = {}) {
        automation.headless = true;
        SetKitAutomation(automation);
        ASSERT_EQ(KitInit(), 0);
        started = true;
    }
    void TearDown() override {
        if (started) KitEnd();
        SetKitAutomation(KitAutomation{});
        std::filesystem::remove_all(folder);
    }

    // A scratch file of this test with the given contents; returns its path.
    std::string WriteFile(const std::string& name, const std::string& contents) {
        std::filesystem::create_directories(folder);
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    std::string PathOf(const std::string& name) {
        std::filesystem::create_directories(folder);
        return (folder / name).string();
    }

    // The back buffer's pixel as 0xRRGGBB.
    static uint32_t Pixel(int x, int y) { return KitBackBuffer().Row(y)[x] & 0xFFFFFFu; }

    bool started = false;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tarnox_kit_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};
