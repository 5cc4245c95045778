#pragma once
// Runs the real Tarnox client headless in a scratch folder that sees the generated res/, so that
// save/, log/ and screenshots land in the scratch folder, and collects what it printed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace client_e2e {

struct ClientRun {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch runtime folder: res/ links to the build's generated assets.
inline std::filesystem::path MakeRuntimeFolder() {
    char pattern[] = "/tmp/tarnox_client_XXXXXX";
    std::filesystem::path folder = mkdtemp(pattern);
    std::filesystem::create_directory_symlink(std::filesystem::path(TARNOX_RUNTIME_DIR) / "res",
                                              folder / "res");
    return folder;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the client in folder with the given arguments (environment additions as NAME=VALUE).
inline ClientRun RunClient(const std::filesystem::path& folder, std::vector<std::string> arguments,
                           const std::vector<std::string>& environment = {}) {
    std::string outPath = (folder / "stdout.txt").string();
    std::string errPath = (folder / "stderr.txt").string();
    arguments.insert(arguments.begin(), TARNOX_CLIENT_PATH);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        if (!std::freopen(outPath.c_str(), "w", stdout)) _exit(127);
        if (!std::freopen(errPath.c_str(), "w", stderr)) _exit(127);
        setenv("ALSOFT_DRIVERS", "null", 1);
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(TARNOX_CLIENT_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ClientRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    return run;
}

}  // namespace client_e2e
