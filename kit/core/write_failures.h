#pragma once
#include <cstddef>
#include <string>
// Files a writer could not save, waiting for the program to tell its user: the error log reaches
// only a console, which a desktop player never sees. The writers report here; a program with a
// screen takes the failures one at a time and shows each. At most kMaxWriteFailures wait (the
// oldest give way), so a program that never takes them (the server, a tool) holds no more.

constexpr std::size_t kMaxWriteFailures = 8;

void ReportWriteFailure(const std::string& path);
// The oldest waiting failure's path, removed from the queue; false when none waits.
bool TakeWriteFailure(std::string* path);
