#pragma once
// Texts that cover each other in one picture, from the boxes the text drawing records
// (kit/draw/text_boxes.h, or the same read back from --text-boxes files).
#include <cstddef>
#include <string>
#include <vector>

// "[a ] over [b ]" for each pair of boxes (left, top, right and bottom exclusive, text) that
// cover each other; empty when none do.
template <typename Box>
std::string Overlaps(const std::vector<Box>& boxes) {
    std::string found;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
                found += "[" + a.text + " ] over [" + b.text + " ]\n";
            }
        }
    }
    return found;
}
