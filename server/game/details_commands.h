#pragma once
#include <string>
// The operator's commands for what the players' server lists show before they join: "name TEXT"
// and "description TEXT" (without TEXT: none). Each is saved in the configuration at once.

// False when the line is neither command or the configuration could not be saved.
bool RunDetailsCommand(const std::string& text);
