#pragma once
// A real Tarnox_Server started headless in a scratch folder on a free loopback port, driven
// through its standard input and watched through its standard output and error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/e2e/child_process.h"
#include "tests/e2e/loopback.h"

namespace server_e2e {

class ServerProcess {
  public:
    // Starts the server in folder with --headless and the given further arguments; with
    // closedInput its standard input is closed rather than a pipe. The folder gets the build's
    // text catalogues, and the server no language from the machine's locale: it speaks its own
    // Japanese unless environment (NAME=VALUE entries) or the arguments say otherwise.
    ServerProcess(const std::string& folder, std::vector<std::string> arguments,
                  bool closedInput = false, const std::vector<std::string>& environment = {})
        : folder_(folder) {
        std::filesystem::path locale = std::filesystem::path(folder) / "locale";
        std::error_code ignored;
        if (!std::filesystem::exists(locale, ignored))
            std::filesystem::create_directory_symlink(
                std::filesystem::path(TARNOX_RUNTIME_DIR) / "locale", locale, ignored);
        int input[2], output[2];
        if (pipe(input) != 0 || pipe(output) != 0) std::abort();
        arguments.insert(arguments.begin(), "--headless");
        arguments.insert(arguments.begin(), TARNOX_SERVER_PATH);
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(folder.c_str()) != 0) _exit(127);
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
            setenv("LANG", "C.UTF-8", 1);
            for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
            if (closedInput)
                close(STDIN_FILENO);
            else
                dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            dup2(output[1], STDERR_FILENO);
            close(input[1]);
            close(output[0]);
            execv(TARNOX_SERVER_PATH, argv.data());
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        input_ = input[1];
        output_ = output[0];
        fcntl(output_, F_SETFL, O_NONBLOCK);
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (input_ >= 0) close(input_);
        close(output_);
    }

    void Type(const std::string& line) {
        std::string text = line + "\n";
        if (write(input_, text.data(), text.size()) < 0) std::abort();
    }
    void CloseInput() {
        close(input_);
        input_ = -1;
    }

    // Waits until the output holds text (after from, a position in the output).
    bool WaitForOutput(const std::string& text, int timeoutMs = kWaitMs, std::size_t from = 0) {
        auto start = std::chrono::steady_clock::now();
        while (true) {
            Pump();
            if (output.find(text, from) != std::string::npos) return true;
            if (MillisecondsSince(start) > timeoutMs || !Running()) {
                Pump();
                return output.find(text, from) != std::string::npos;
            }
            WaitRealTime(5);
        }
    }

    // Reads what the server wrote so far, so that a long output cannot fill the pipe and hold the
    // server up while the test does something else.
    void ReadOutput() { Pump(); }

    // Sends a signal and returns at once (the kit's Sleep, which waiting uses, would move a
    // virtual clock).
    void Signal(int signal) { kill(pid_, signal); }
    // Sends a signal and waits for the exit; returns the exit status, or -1.
    int Stop(int signal = SIGTERM, int timeoutMs = kWaitMs) {
        kill(pid_, signal);
        return WaitForExit(timeoutMs);
    }
    int WaitForExit(int timeoutMs = kWaitMs) {
        // The output is read while waiting, so that a full pipe cannot hold the server up.
        int status = e2e::WaitForChildExit(pid_, timeoutMs, kPollMs, [this] { Pump(); });
        if (pid_ < 0) Pump();
        return status;
    }
    bool Running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

    std::string Path(const std::string& relative) const { return folder_ + "/" + relative; }

    std::string output;

  private:
    void Pump() {
        char buffer[4096];
        ssize_t count;
        while ((count = read(output_, buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<std::size_t>(count));
    }

    static constexpr int kPollMs = 5;  // how often a wait for the exit looks
    std::string folder_;
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

// A server in its own scratch folder on a free port.
struct ServerFixture {
    explicit ServerFixture(std::vector<std::string> arguments = {}, const std::string& config = "",
                           bool closedInput = false,
                           const std::vector<std::string>& environment = {})
        : folder(ScratchFolder()), port(FreeUdpPort()) {
        if (!config.empty()) {
            std::filesystem::create_directories(folder + "/save");
            std::ofstream(folder + "/save/server_config.ini") << config;
        }
        arguments.push_back("port=" + std::to_string(port));
        server.emplace(folder, arguments, closedInput, environment);
    }
    ~ServerFixture() {
        server.reset();
        std::filesystem::remove_all(folder);
    }
    bool Started() { return server->WaitForOutput("ログファイル名 : "); }

    std::string folder;
    int port;
    std::optional<ServerProcess> server;
};

// The start of a two-player test: the server is up, Ann has joined in slot 0, then Bob in slot 1.
inline testing::AssertionResult StartedWithAnnAndBob(ServerFixture& fixture, FakeClient& ann,
                                                     FakeClient& bob) {
    if (!fixture.Started()) return testing::AssertionFailure() << "the server did not start";
    std::optional<int> annSlot = ann.Join("Ann");
    if (annSlot != 0) return testing::AssertionFailure() << "Ann did not join in slot 0";
    std::optional<int> bobSlot = bob.Join("Bob");
    if (bobSlot != 1) return testing::AssertionFailure() << "Bob did not join in slot 1";
    return testing::AssertionSuccess();
}

}  // namespace server_e2e
