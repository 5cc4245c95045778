/*
 * Joins the release numbers with dots, unpadded; VersionLine puts the program's name before them.
 */
#include "common/version.h"

#include "common/text_utils.h"

std::string VersionString() {
    std::string text;
    for (int number : kVersionNumbers) {
        if (!text.empty()) text += ".";
        text += IntToText(number, 1);
    }
    return text;
}

std::string VersionLine() {
    return "Tarnox " + VersionString();
}
