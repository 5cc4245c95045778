#include "server/control_socket.h"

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

#include "common/text_catalogue.h"
#include "kit/core/clock.h"
#include "server/files/server_log.h"
#include "server/game/commands.h"

namespace {
// The user alone, or the user and the group of the service's runtime folder.
constexpr mode_t kPrivateSocketMode = 0600;
constexpr mode_t kGroupSocketMode = 0660;
// While binding: the socket file appears with no more than the owner's rights.
constexpr mode_t kBindUmask = 0177;
constexpr int kBacklog = 8;
constexpr std::size_t kMostClients = 8;
// A console line is short; a client that sends more, or nothing for this long, is dropped. A
// client that takes none of its answer for this long is dropped as well.
constexpr std::size_t kLongestLine = 1024;
constexpr int kClientPatienceMs = 2000;
// The most an answer holds (a ban list of tens of thousands of lines); the rest is cut, so a
// client costs the server no more than this while it reads.
constexpr std::size_t kLongestAnswer = 1 << 20;
// The client waits this long for the answer (a server frame is 16 ms; a busy one, a few).
constexpr int kAnswerWaitMs = 10000;
constexpr char kAnswerEnd = '\0';
constexpr const char* kStatusPrefix = "status: ";
constexpr const char* kStatusDone = "ok";
constexpr const char* kStatusRefused = "refused";

struct Client {
    int fd = -1;
    std::string received;
    Millis lastProgress = 0;
    // The answer once the line has run, and how much of it the socket has taken.
    std::string answer;
    std::size_t sent = 0;
    bool answering = false;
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

// The client's own send: it may wait, the server never does.
void WriteAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t count = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        sent += static_cast<std::size_t>(count);
    }
}

// The logged lines, cut to kLongestAnswer with a line that says how many were left out.
std::string AnswerText(const std::vector<std::string>& logged) {
    std::string answer;
    std::size_t kept = 0;
    while (kept < logged.size() && answer.size() + logged[kept].size() < kLongestAnswer) {
        answer += logged[kept] + "\n";
        ++kept;
    }
    if (kept < logged.size())
        answer +=
            Fill(Tr("(長すぎるので残り %s 行を省略)"), {std::to_string(logged.size() - kept)}) +
            "\n";
    return answer;
}

// Runs the line through the console's command runner; the answer is what it logged and whether
// it did what it was asked.
void Answer(Client& client, std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> logged;
    CaptureLog(&logged);
    bool done = RunConsoleLine(line);
    CaptureLog(nullptr);
    client.answer = AnswerText(logged) + kStatusPrefix + (done ? kStatusDone : kStatusRefused) +
                    "\n" + kAnswerEnd;
    client.answering = true;
    client.lastProgress = GetNowCount();
}

void AcceptWaiting() {
    while (clients.size() < kMostClients) {
        int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        Client& client = clients.emplace_back();
        client.fd = fd;
        client.lastProgress = GetNowCount();
    }
}

bool OutOfPatience(const Client& client) {
    return GetNowCount() - client.lastProgress > kClientPatienceMs;
}

// Reads what the client sent and answers a finished line. True when the client is done with:
// gone, or out of patience or room.
bool ReadRequest(Client& client) {
    char buffer[256];
    while (true) {
        ssize_t count = recv(client.fd, buffer, sizeof buffer, 0);
        if (count > 0) {
            client.received.append(buffer, static_cast<std::size_t>(count));
            std::size_t end = client.received.find('\n');
            if (end != std::string::npos) {
                Answer(client, client.received.substr(0, end));
                return false;
            }
            if (client.received.size() > kLongestLine) return true;
            continue;
        }
        if (count == 0) {
            // A line without its newline, then the end of sending, is a line too.
            if (client.received.empty()) return true;
            Answer(client, client.received);
            return false;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return true;
        return OutOfPatience(client);
    }
}

// Sends what the socket takes of the answer without waiting. True when the client is done with:
// answered, gone, or taking nothing for too long.
bool SendAnswer(Client& client) {
    while (client.sent < client.answer.size()) {
        ssize_t count = send(client.fd, client.answer.data() + client.sent,
                             client.answer.size() - client.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            client.sent += static_cast<std::size_t>(count);
            client.lastProgress = GetNowCount();
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return OutOfPatience(client);
        return true;
    }
    return true;
}

bool ServeClient(Client& client) {
    if (!client.answering && ReadRequest(client)) return true;
    return client.answering && SendAnswer(client);
}

// Connects to the server at path: the socket, or -1 with errno telling why.
int Connect(const std::string& path) {
    sockaddr_un address;
    std::string error;
    if (!FillAddress(path, &address, &error)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        int why = errno;
        close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

// Nobody there: no socket at all, or one left by a server that ended without removing it.
bool NothingListens(int error) {
    return error == ENOENT || error == ECONNREFUSED || error == ENAMETOOLONG;
}

// Reads the answer up to its end mark; false when the server went away or took too long.
bool ReceiveAnswer(int fd, std::string* answer) {
    pollfd waiting{fd, POLLIN, 0};
    while (poll(&waiting, 1, kAnswerWaitMs) > 0) {
        char buffer[4096];
        ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        answer->append(buffer, static_cast<std::size_t>(count));
        if (answer->back() == kAnswerEnd) {
            answer->pop_back();
            return true;
        }
    }
    return false;
}

// Takes the status line off the end of answer. A server without one (an older one) did what it
// was asked whenever it answered.
int TakeStatus(std::string* answer) {
    std::size_t start = answer->empty() ? 0 : answer->rfind('\n', answer->size() - 2);
    start = start == std::string::npos ? 0 : start + 1;
    if (answer->compare(start, std::strlen(kStatusPrefix), kStatusPrefix) != 0) return kCommandDone;
    std::string status = answer->substr(start + std::strlen(kStatusPrefix));
    answer->resize(start);
    return status == std::string(kStatusDone) + "\n" ? kCommandDone : kCommandRefused;
}
}  // namespace

std::string ControlSocketPath(const std::string& runtimeFolder, int port) {
    return runtimeFolder + "/control-" + std::to_string(port) + ".sock";
}

bool OpenControlSocket(const std::string& path, bool groupShared, std::string* error) {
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
    mode_t umaskBefore = umask(kBindUmask);
    bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    umask(umaskBefore);
    if (!bound || chmod(path.c_str(), groupShared ? kGroupSocketMode : kPrivateSocketMode) != 0 ||
        listen(fd, kBacklog) != 0) {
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

int SendControlCommand(const std::vector<std::string>& paths, const std::string& line) {
    int fd = -1;
    std::string path, failures;
    for (const std::string& candidate : paths) {
        fd = Connect(candidate);
        if (fd >= 0) {
            path = candidate;
            break;
        }
        // Denied, a server may well be there: the operator lacks the socket's group.
        failures += errno == EACCES ? "tarnox-server: permission denied on " + candidate + "\n"
                                    : "tarnox-server: no server answers at " + candidate + ": " +
                                          std::strerror(errno) + "\n";
        if (!NothingListens(errno)) break;
    }
    if (fd < 0) {
        std::fputs(failures.c_str(), stderr);
        return kNoServerAnswered;
    }
    WriteAll(fd, line + "\n");
    std::string answer;
    bool answered = ReceiveAnswer(fd, &answer);
    close(fd);
    int status = answered ? TakeStatus(&answer) : kNoServerAnswered;
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fflush(stdout);
    if (!answered)
        std::fprintf(stderr, "tarnox-server: the server at %s did not answer\n", path.c_str());
    return status;
}
