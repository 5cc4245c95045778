#pragma once
// The texts of a screenshot as --text-boxes wrote them beside it: one line per text,
// "left top right bottom text" (right and bottom exclusive).
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/client_harness.h"

namespace client_e2e {

struct Box {
    int left, top, right, bottom;
    std::string text;
};

inline std::vector<Box> ReadBoxes(const std::filesystem::path& path) {
    std::vector<Box> boxes;
    std::istringstream lines(ReadText(path));
    Box box;
    while (lines >> box.left >> box.top >> box.right >> box.bottom) {
        std::getline(lines, box.text);
        boxes.push_back(box);
    }
    return boxes;
}

inline bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace client_e2e
