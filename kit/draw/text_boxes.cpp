/*
 * Keeps two lists of text boxes in one file-level record: recording appends to the list of the
 * picture in progress, covering removes from it, and presenting makes it the list that readers
 * get.
 */
#include "kit/draw/text_boxes.h"

#include "kit/draw/text_boxes_internal.h"

namespace {
struct TextBoxRecord {
    bool on = true;
    std::vector<TextBox> drawing;
    std::vector<TextBox> presented;
};
TextBoxRecord record;
}  // namespace

void SetTextBoxRecording(bool on) {
    record.on = on;
}

void CoverTextBoxes(int left, int top, int right, int bottom) {
    std::erase_if(record.drawing, [&](const TextBox& box) {
        return box.left >= left && box.top >= top && box.right <= right && box.bottom <= bottom;
    });
}

const std::vector<TextBox>& PresentedTextBoxes() {
    return record.presented;
}

std::string TextBoxLines(const std::vector<TextBox>& boxes) {
    std::string lines;
    for (const TextBox& box : boxes) {
        lines += std::to_string(box.left) + ' ' + std::to_string(box.top) + ' ' +
                 std::to_string(box.right) + ' ' + std::to_string(box.bottom) + ' ' + box.text +
                 '\n';
    }
    return lines;
}

void KitRecordTextBox(int left, int top, int right, int bottom, const std::string& text) {
    if (record.on) record.drawing.push_back({left, top, right, bottom, text});
}

void KitPresentTextBoxes() {
    // Swapping before clearing keeps both lists' storage in use; a reference returned earlier by
    // PresentedTextBoxes now shows the new picture.
    record.presented.swap(record.drawing);
    record.drawing.clear();
}

void KitForgetTextBoxes() {
    // Besides emptying both lists, this turns recording back on.
    record = TextBoxRecord{};
}
