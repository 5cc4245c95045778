#pragma once
// Real Tarnox clients run headless and in real time next to a real server: each in a scratch
// folder that sees the generated res/, with its online.ini pointing at the server, a script of
// input events, and screenshots taken at regular iterations. The test decides when each one ends
// (SIGTERM runs the normal shut-down, which leaves the session).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/client_harness.h"

namespace online_e2e {

namespace fs = std::filesystem;
using client_e2e::ReadText;

// Script lines that go from the title to the online menu and connect with the texts of
// online.ini (keyboard set 0: S is Down, J is Decide), starting at iteration start.
inline std::vector<std::string> ConnectFromTitle(int start) {
    std::vector<std::string> lines;
    // Title: down to the online menu and choose it; on the server list page Tab (15) opens the
    // address, Enter keeps it; then down to connect and choose it.
    for (int step = 0; const char* key : {"S", "J", "15", "ENTER", "S", "J"}) {
        lines.push_back(std::to_string(start + 10 * step++) + " tap " + key);
    }
    return lines;
}

class ClientProcess {
  public:
    ClientProcess(const std::string& name, int serverPort) {
        folder_.WriteFile("save/online.ini",
                          "[LastSession]\nname=" + name +
                              "\nconnect=localhost:" + std::to_string(serverPort) + "\n");
    }
    // A file of the client's folder (its save/online.ini, say) before it starts.
    void WriteFile(const std::string& relative, const std::string& text) {
        folder_.WriteFile(relative, text);
    }
    ~ClientProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Starts the client with the script; a screenshot is written every shotEvery iterations.
    void Start(const std::vector<std::string>& script, int shotEvery = 0, int lastShot = 0) {
        folder_.WriteScript("script.txt", script);
        std::vector<std::string> arguments = {TARNOX_CLIENT_PATH, "--headless", "--script",
                                              "script.txt"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        for (int frame = shotEvery; shotEvery > 0 && frame <= lastShot; frame += shotEvery) {
            arguments.push_back("--screenshot");
            arguments.push_back(std::to_string(frame) + ":" + ShotName(frame));
        }
        const std::string folder = folder_.Path("").string();
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(folder.c_str()) != 0) _exit(127);
            if (!std::freopen("stdout.txt", "w", stdout)) _exit(127);
            if (!std::freopen("stderr.txt", "w", stderr)) _exit(127);
            client_e2e::SetClientEnvironment();
            std::vector<char*> argv;
            for (std::string& a : arguments) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(TARNOX_CLIENT_PATH, argv.data());
            _exit(127);
        }
    }

    // SIGTERM, then the exit status (-1 when it did not end in time or not normally).
    int Stop(int timeoutMs = 30000) {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        return e2e::WaitForChildExit(pid_, timeoutMs, kPollMs);
    }

    // The chat log of the (first) session this client joined; empty when there is none.
    std::string ChatLog() const {
        std::vector<fs::path> logs;
        if (fs::is_directory(Path("log"))) {
            for (const auto& entry : fs::directory_iterator(Path("log"))) {
                if (entry.path().filename().string().starts_with("clchat_")) {
                    logs.push_back(entry.path());
                }
            }
        }
        std::sort(logs.begin(), logs.end());
        return logs.empty() ? std::string() : ReadText(logs.front());
    }

    // Waits until the chat log holds text.
    bool WaitForChatLog(const std::string& text, int timeoutMs) const {
        const auto start = std::chrono::steady_clock::now();
        while (ChatLog().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs)) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // The iteration of the latest screenshot written so far, -1 when none.
    int LatestShotFrame() const {
        int latestFrame = -1;
        for (const auto& entry : fs::directory_iterator(Path(""))) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with("shot") && file.ends_with(".png")) {
                latestFrame = std::max(latestFrame, std::stoi(file.substr(4)));
            }
        }
        return latestFrame;
    }
    // Waits until a screenshot of iteration frame or later has been written.
    bool WaitForShot(int frame, int timeoutMs) const {
        const auto start = std::chrono::steady_clock::now();
        while (LatestShotFrame() < frame) {
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs)) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // The screenshot of the latest iteration written so far, empty when none.
    fs::path LatestShot() const {
        fs::path latest;
        int latestFrame = -1;
        for (const auto& entry : fs::directory_iterator(Path(""))) {
            const std::string file = entry.path().filename().string();
            if (!file.starts_with("shot") || !file.ends_with(".png")) continue;
            const int frame = std::stoi(file.substr(4));
            if (frame > latestFrame) {
                latestFrame = frame;
                latest = entry.path();
            }
        }
        return latest;
    }

    std::string Errors() const { return ReadText(Path("stderr.txt")); }
    // Waits for the client to end by itself (--frames); its exit status, or -1.
    int WaitForExit(int timeoutMs) { return e2e::WaitForChildExit(pid_, timeoutMs, kPollMs); }

    // Further options given to the program at Start.
    std::vector<std::string> extraArguments;
    fs::path Path(const std::string& relative) const { return folder_.Path(relative); }

  private:
    static constexpr int kPollMs = 10;  // how often a wait for the exit looks
    static std::string ShotName(int frame) { return "shot" + std::to_string(frame) + ".png"; }

    client_e2e::ClientFolder folder_;
    pid_t pid_ = -1;
};

}  // namespace online_e2e
