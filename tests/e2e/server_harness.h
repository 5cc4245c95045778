#pragma once
// A real Tarnox_Server started headless in a scratch folder on a free loopback port, driven
// through its standard input and watched through its standard output, and fake UDP clients
// built from the wire message builders.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/clock.h"
#include "kit/udp.h"
#include "net/messages.h"

namespace server_e2e {

constexpr int WaitMs = 5000;
const IPDATA Loopback{127, 0, 0, 1};

inline int FreeUdpPort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

inline std::string ScratchFolder() {
    char pattern[] = "/tmp/tarnox_server_XXXXXX";
    return mkdtemp(pattern);
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

class ServerProcess {
  public:
    // Starts the server in folder with --headless and the given further arguments.
    ServerProcess(const std::string& folder, std::vector<std::string> arguments) : folder_(folder) {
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
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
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
    bool WaitForOutput(const std::string& text, int timeoutMs = WaitMs, std::size_t from = 0) {
        auto start = std::chrono::steady_clock::now();
        while (true) {
            Pump();
            if (output.find(text, from) != std::string::npos) return true;
            if (MillisecondsSince(start) > timeoutMs || !Running()) {
                Pump();
                return output.find(text, from) != std::string::npos;
            }
            Sleep(5);
        }
    }

    // Sends a signal and waits for the exit; returns the exit status, or -1.
    int Stop(int signal = SIGTERM, int timeoutMs = WaitMs) {
        kill(pid_, signal);
        return WaitForExit(timeoutMs);
    }
    int WaitForExit(int timeoutMs = WaitMs) {
        auto start = std::chrono::steady_clock::now();
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (MillisecondsSince(start) > timeoutMs) return -1;
            Pump();
            Sleep(5);
        }
        pid_ = -1;
        Pump();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    std::string folder_;
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

class FakeClient {
  public:
    explicit FakeClient(int serverPort) : serverPort_(serverPort), socket_(MakeUDPSocket(-1)) {}
    ~FakeClient() { DeleteUDPSocket(socket_); }

    void Send(const Datagram& datagram) {
        NetWorkSendUDP(socket_, Loopback, serverPort_, datagram.data(),
                       static_cast<int>(datagram.size()));
    }

    std::optional<Datagram> Receive(int timeoutMs = WaitMs) {
        auto start = std::chrono::steady_clock::now();
        Datagram buffer(MaxDatagramBytes);
        while (true) {
            int length = NetWorkRecvUDP(socket_, nullptr, nullptr, buffer.data(),
                                        static_cast<int>(buffer.size()), 0);
            if (length >= 0) {
                buffer.resize(static_cast<std::size_t>(length));
                return buffer;
            }
            if (MillisecondsSince(start) > timeoutMs) return std::nullopt;
            Sleep(1);
        }
    }

    // The next datagram of this kind, skipping others (the periodic status, pings, states).
    std::optional<Datagram> ReceiveKind(int kind, int timeoutMs = WaitMs) {
        auto start = std::chrono::steady_clock::now();
        while (true) {
            int left = timeoutMs - static_cast<int>(MillisecondsSince(start));
            if (left < 0) return std::nullopt;
            auto datagram = Receive(left);
            if (!datagram) return std::nullopt;
            if (!datagram->empty() && (*datagram)[0] == kind) return datagram;
        }
    }

    // Every datagram of this kind that arrives within the time.
    std::vector<Datagram> CollectKind(int kind, int forMs) {
        std::vector<Datagram> found;
        auto start = std::chrono::steady_clock::now();
        while (true) {
            int left = forMs - static_cast<int>(MillisecondsSince(start));
            if (left < 0) return found;
            auto datagram = Receive(left);
            if (datagram && !datagram->empty() && (*datagram)[0] == kind)
                found.push_back(*datagram);
        }
    }

    // Hello, JoinReply and Name: the slot given, or none when refused.
    std::optional<int> Join(const std::string& name) {
        Send(BuildHello(HelloJoin));
        auto reply = ReceiveKind(KindJoinReply);
        if (!reply) return std::nullopt;
        auto parsed = ParseJoinReply(*reply);
        if (!parsed || parsed->code >= SlotCount) return std::nullopt;
        slot = parsed->code;
        Send(BuildName(slot, name));
        return slot;
    }

    int slot = -1;

  private:
    int serverPort_;
    int socket_;
};

// A server in its own scratch folder on a free port.
struct ServerFixture {
    explicit ServerFixture(std::vector<std::string> arguments = {}, const std::string& config = "")
        : folder(ScratchFolder()), port(FreeUdpPort()) {
        if (!config.empty()) {
            std::filesystem::create_directories(folder + "/save");
            std::ofstream(folder + "/save/server_config.ini") << config;
        }
        arguments.push_back("port=" + std::to_string(port));
        server.emplace(folder, arguments);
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

}  // namespace server_e2e
