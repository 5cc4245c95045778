/*
 * Keeps paths in a first-in, first-out queue: with eight waiting, a ninth report drops the oldest
 * before joining the end.
 */
#include "kit/core/write_failures.h"

#include <deque>

namespace {
std::deque<std::string> waiting;
}  // namespace

void ReportWriteFailure(const std::string& path) {
    if (waiting.size() >= kMaxWriteFailures) waiting.pop_front();
    waiting.push_back(path);
}

bool TakeWriteFailure(std::string* path) {
    if (waiting.empty()) return false;
    *path = std::move(waiting.front());
    waiting.pop_front();
    return true;
}
