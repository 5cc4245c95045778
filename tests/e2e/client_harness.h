#pragma once
// Runs the real Tarnox client headless in a scratch folder that sees the generated res/, so that
// save/, log/ and screenshots land in the scratch folder, and collects what it printed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace client_e2e {

namespace fs = std::filesystem;

struct ClientRun {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// In the child about to become the client: no audio device, (in the sanitizer build) leak
// detection on whatever the test programs themselves run with, so a client that leaks at exit
// fails its run, and no desktop language, so the game shows its own Japanese wording whatever
// the machine's locale (a test adds the variables it means to try).
inline void SetClientEnvironment() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=1", 1);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
}

// A scratch runtime folder whose res/ and locale/ link to the build's generated assets and
// text catalogues; removed with it.
class ClientFolder {
  public:
    ClientFolder() {
        std::string pattern = (fs::temp_directory_path() / "tarnox_client_XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        for (const char* name : {"res", "locale"}) {
            fs::create_directory_symlink(fs::path(TARNOX_RUNTIME_DIR) / name, folder_ / name);
        }
    }
    ~ClientFolder() { fs::remove_all(folder_); }
    ClientFolder(const ClientFolder&) = delete;
    ClientFolder& operator=(const ClientFolder&) = delete;

    fs::path Path(const std::string& relative) const { return folder_ / relative; }
    void WriteFile(const std::string& relative, const std::string& text) const {
        WriteText(Path(relative), text);
    }

    // Writes script lines ("ITERATION event ...") given in any order, as the client wants them:
    // by iteration, lines of one iteration in the order given.
    void WriteScript(const std::string& relative, std::vector<std::string> lines) const {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const std::string& a, const std::string& b) {
                             return std::atoi(a.c_str()) < std::atoi(b.c_str());
                         });
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        WriteFile(relative, text);
    }

    // Runs the client here with the given arguments (environment additions as NAME=VALUE).
    ClientRun Run(std::vector<std::string> arguments,
                  const std::vector<std::string>& environment = {}) const {
        return RunProgram(TARNOX_CLIENT_PATH, std::move(arguments), environment);
    }

    // The same with another copy of the client's program (one moved away from its files).
    ClientRun RunProgram(const std::string& program, std::vector<std::string> arguments,
                         const std::vector<std::string>& environment = {}) const {
        std::string outPath = Path("stdout.txt").string();
        std::string errPath = Path("stderr.txt").string();
        arguments.insert(arguments.begin(), program);
        ClientRun run;
        pid_t pid = fork();
        if (pid < 0) return run;
        if (pid == 0) {
            if (chdir(folder_.c_str()) != 0) _exit(127);
            if (!std::freopen(outPath.c_str(), "w", stdout)) _exit(127);
            if (!std::freopen(errPath.c_str(), "w", stderr)) _exit(127);
            SetClientEnvironment();
            for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
            std::vector<char*> argv;
            for (std::string& a : arguments) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadText(outPath);
        run.err = ReadText(errPath);
        return run;
    }

  private:
    fs::path folder_;
};

}  // namespace client_e2e
