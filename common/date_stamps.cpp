/*
 * Formats a DATEDATA through snprintf into a fixed local buffer; zero-padded fields from year down
 * to second make stamps sort by time.
 */
#include "common/date_stamps.h"

#include <cstdio>

std::string FileDateStamp(const DATEDATA& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", d.Year, d.Mon, d.Day, d.Hour,
                  d.Min, d.Sec);
    return text;
}

std::string LineDateStamp(const DATEDATA& d) {
    char text[40];
    std::snprintf(text, sizeof text, "[%04d/%02d/%02d %02d:%02d:%02d] ", d.Year, d.Mon, d.Day,
                  d.Hour, d.Min, d.Sec);
    return text;
}
