#pragma once
#include <string>

#include "kit/core/folders.h"
// save/keyconf.ini: the hot keys, the two keyboard key sets and the four device slots' pad
// buttons, read at start-up (after CreateInputDevices) and written at shut-down.

inline std::string KeyConfigPath() {
    return SaveFolder() + "/keyconf.ini";
}
constexpr int kKeyConfigVersion = 1110;

// A missing or unreadable file leaves the bindings as they are. Damaged values read as unbound.
void ReadKeyConfig(const std::string& path = KeyConfigPath());
// Creates or replaces the file; on failure reports on standard error and returns false (the
// bindings stay in memory).
bool WriteKeyConfig(const std::string& path = KeyConfigPath());
// The text WriteKeyConfig writes.
std::string KeyConfigText();
