#pragma once
// A virtual X display of its own (Xvfb on the first free of :90 .. :99), stopped with the object:
// for runs of the real client in a window, where no desktop is at hand.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace e2e {

class VirtualDisplay {
  public:
    VirtualDisplay() {
        for (int n = kFirstDisplay; n <= kLastDisplay && pid_ <= 0; ++n) {
            if (std::filesystem::exists(SocketOf(n))) continue;
            name_ = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                if (!std::freopen("/dev/null", "w", stderr)) _exit(127);
                execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                       "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int wait = 0; wait < kReadyChecks && !Ready(n); ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kReadyCheckMs));
            }
            if (!Ready(n)) Stop();
        }
    }
    ~VirtualDisplay() { Stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Running() const { return pid_ > 0; }
    // Whether Xvfb is on the PATH: where it is, a display that does not start is a fault.
    static bool Installed() {
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "";
        for (std::size_t start = 0; start <= folders.size();) {
            std::size_t end = folders.find(':', start);
            if (end == std::string::npos) end = folders.size();
            const std::string folder = folders.substr(start, end - start);
            if (!folder.empty() && access((folder + "/Xvfb").c_str(), X_OK) == 0) return true;
            start = end + 1;
        }
        return false;
    }
    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }

  private:
    static constexpr int kFirstDisplay = 90;
    static constexpr int kLastDisplay = 99;
    static constexpr int kReadyChecks = 50;
    static constexpr int kReadyCheckMs = 100;

    static std::string SocketOf(int n) { return "/tmp/.X11-unix/X" + std::to_string(n); }
    static bool Ready(int n) { return std::filesystem::exists(SocketOf(n)); }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace e2e
