#pragma once
#include <chrono>
#include <string>
#include <vector>
// Work time per main-loop iteration (everything but the pacing's sleep), for --stats.

class FrameStats {
  public:
    void BeginWork();
    void EndWork();
    int Frames() const { return static_cast<int>(workMs.size()); }
    // "stats frames=N work_p50_ms=X work_p90_ms=X work_p99_ms=X work_max_ms=X fps=X"
    std::string Line(double fps) const;

  private:
    std::chrono::steady_clock::time_point start;
    std::vector<double> workMs;
};
