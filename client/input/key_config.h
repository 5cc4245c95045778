#pragma once
#include <string>
// ./save/keyconf.ini: the hot keys, the two keyboard key sets and the four device slots' pad
// buttons, read at start-up (after CreateInputDevices) and written at shut-down.

constexpr const char* kKeyConfigPath = "./save/keyconf.ini";
constexpr int kKeyConfigVersion = 1110;

// A missing or unreadable file leaves the bindings as they are. Damaged values read as unbound.
void ReadKeyConfig(const std::string& path = kKeyConfigPath);
// Creates or replaces the file; on failure reports on standard error and returns false (the
// bindings stay in memory).
bool WriteKeyConfig(const std::string& path = kKeyConfigPath);
// The text WriteKeyConfig writes.
std::string KeyConfigText();
