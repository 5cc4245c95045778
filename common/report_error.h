#pragma once
#include <string>

// A log line and a message box; the program goes on.
void ReportError(const std::string& message);
