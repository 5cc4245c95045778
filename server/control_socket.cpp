#include "server/control_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/core/clock.h"
#include "server/files/server_log.h"
#include "server/game/commands.h"

namespace {
constexpr mode_t kSocketMode = 0660;
constexpr int kBacklog = 8;
constexpr std::size_t kMostClients = 8;
// A console line is short; a client that sends more, or nothing for this long, is dropped.
constexpr std::size_t kLongestLine = 1024;
constexpr int kClientPatienceMs = 2000;
// The client waits this long for the answer (a server frame is 16 ms; a busy one, a few).
constexpr int kAnswerWaitMs = 10000;
constexpr char kAnswerEnd = '\0';

struct Client {
    int fd;
    std::string received;
    decltype(GetNowCount()) since;
};

int listener = -1;
std::string listenerPath;
std::vector<Client> clients;

bool FillAddress(const std::string& path, sockaddr_un* address, std::string* error) {
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path) {
        *error = "the control socket's path is too long: " + path;
        return false;
    }
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t count = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;
        sent += static_cast<std::size_t>(count);
    }
}

// Runs the line through the console's command runner and sends back what it logged.
void Answer(const Client& client, std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> logged;
    CaptureLog(&logged);
    RunConsoleLine(line);
    CaptureLog(nullptr);
    std::string answer;
    for (const std::string& text : logged) answer += text + "\n";
    answer += kAnswerEnd;
    // The answer is small and the socket's buffer large: a blocking send ends at once.
    int flags = fcntl(client.fd, F_GETFL);
    fcntl(client.fd, F_SETFL, flags & ~O_NONBLOCK);
    WriteAll(client.fd, answer);
}

void AcceptWaiting() {
    while (clients.size() < kMostClients) {
        int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        clients.push_back(Client{fd, "", GetNowCount()});
    }
}

// True when the client is done with: answered, gone, or out of patience or room.
bool ServeClient(Client& client) {
    char buffer[256];
    while (true) {
        ssize_t count = recv(client.fd, buffer, sizeof buffer, 0);
        if (count > 0) {
            client.received.append(buffer, static_cast<std::size_t>(count));
            std::size_t end = client.received.find('\n');
            if (end != std::string::npos) {
                Answer(client, client.received.substr(0, end));
                return true;
            }
            if (client.received.size() > kLongestLine) return true;
            continue;
        }
        if (count == 0) {
            // A line without its newline, then the end of sending, is a line too.
            if (!client.received.empty()) Answer(client, client.received);
            return true;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return true;
        return GetNowCount() - client.since > kClientPatienceMs;
    }
}
}  // namespace

std::string ControlSocketPath(const std::string& runtimeFolder, int port) {
    return runtimeFolder + "/control-" + std::to_string(port) + ".sock";
}

bool OpenControlSocket(const std::string& path, std::string* error) {
    sockaddr_un address;
    if (!FillAddress(path, &address, error)) return false;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) {
        // The server holds the port, so a socket of that port's name is left from an earlier run.
        if (!S_ISSOCK(info.st_mode)) {
            *error = "something that is not a socket is in the control socket's place: " + path;
            return false;
        }
        unlink(path.c_str());
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.c_str(), kSocketMode) != 0 || listen(fd, kBacklog) != 0) {
        *error = "the control socket " + path + " cannot be opened: " + std::strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    listener = fd;
    listenerPath = path;
    return true;
}

void ServeControlRequests() {
    if (listener < 0) return;
    AcceptWaiting();
    for (std::size_t i = 0; i < clients.size();) {
        if (ServeClient(clients[i])) {
            close(clients[i].fd);
            clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void CloseControlSocket() {
    for (Client& client : clients) close(client.fd);
    clients.clear();
    if (listener < 0) return;
    close(listener);
    unlink(listenerPath.c_str());
    listener = -1;
    listenerPath.clear();
}

int SendControlCommand(const std::string& path, const std::string& line) {
    sockaddr_un address;
    std::string error;
    if (!FillAddress(path, &address, &error)) {
        std::fprintf(stderr, "tarnox-server: %s\n", error.c_str());
        return 1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Denied, a server may well be there: the operator lacks the socket's group.
        if (errno == EACCES) {
            std::fprintf(stderr, "tarnox-server: permission denied on %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "tarnox-server: no server answers at %s: %s\n", path.c_str(),
                         std::strerror(errno));
        }
        if (fd >= 0) close(fd);
        return 1;
    }
    WriteAll(fd, line + "\n");
    std::string answer;
    bool answered = false;
    pollfd waiting{fd, POLLIN, 0};
    while (!answered && poll(&waiting, 1, kAnswerWaitMs) > 0) {
        char buffer[4096];
        ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(count));
        answered = !answer.empty() && answer.back() == kAnswerEnd;
    }
    close(fd);
    if (answered) answer.pop_back();
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fflush(stdout);
    if (!answered) {
        std::fprintf(stderr, "tarnox-server: the server at %s did not answer\n", path.c_str());
        return 1;
    }
    return 0;
}
