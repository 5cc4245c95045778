/*
 * Returns the caller's own pointers; a count of 0 takes the plural.
 */
#include "client/base/text_catalogue.h"

const char* Tr(const char* text) {
    return text;
}

const char* TrN(const char* singular, const char* plural, unsigned long n) {
    return n == 1 ? singular : plural;
}
