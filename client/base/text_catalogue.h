#pragma once
// Every text the client shows passes through here, so that the player's language chooses it.
// The Japanese wording is the key: a text without a translation is shown as written.

// The text in the player's language.
const char* Tr(const char* text);
// The text for the count n (languages differ in their plural forms).
const char* TrN(const char* singular, const char* plural, unsigned long n);
