// The real server as a service runs it: commands through its control socket, what it tells the
// service manager, and the exit status of a start that cannot succeed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "net/protocol.h"
#include "tests/e2e/server_harness.h"

namespace server_e2e {
namespace {

struct Finished {
    int status;
    std::string output;  // standard output and error together
};

// Runs the server program with arguments in folder and waits for it to end; runAs, when given,
// is a command line that runs it as another user.
Finished RunServerProgram(const std::string& folder, const std::string& arguments,
                          const std::string& runAs = "") {
    std::string command = "cd '" + folder + "' && " + runAs + "'" + TARNOX_SERVER_PATH + "' " +
                          arguments + " </dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The server names its log file before it opens the control socket: a test that stats the socket
// at once raced it when the machine was busy.
bool SocketAppears(const std::string& path) {
    constexpr int kPollMs = 10;
    struct stat info {};
    for (int waited = 0; waited < kWaitMs; waited += kPollMs) {
        if (stat(path.c_str(), &info) == 0) return true;
        usleep(kPollMs * 1000);
    }
    return false;
}

std::string Command(const ServerFixture& fixture, const std::string& line) {
    return "--command '" + line + "' --port " + std::to_string(fixture.port);
}

TEST(ServerService, TheControlSocketRunsConsoleLinesAndAnswersWithWhatTheyLogged) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    std::string socket = fixture.folder + "/control-" + std::to_string(fixture.port) + ".sock";
    ASSERT_TRUE(SocketAppears(socket));
    struct stat info {};
    ASSERT_EQ(stat(socket.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // Started by hand, the socket is its user's alone (the service's is its group's too).
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A client that connects and sends nothing holds up neither the server nor other clients.
    int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    Finished ban = RunServerProgram(fixture.folder, Command(fixture, "ban 203.0.113.5 60"));
    EXPECT_EQ(ban.status, 0) << ban.output;
    EXPECT_EQ(ban.output, "203.0.113.5 を 60 分間 BAN した\n");
    Finished bans = RunServerProgram(fixture.folder, Command(fixture, "bans"));
    EXPECT_EQ(bans.status, 0) << bans.output;
    EXPECT_NE(bans.output.find("203.0.113.5"), std::string::npos) << bans.output;
    // The operator's console shows the same lines.
    EXPECT_TRUE(fixture.server->WaitForOutput("203.0.113.5 を 60 分間 BAN した"));
    // A line the console does not know is answered as the console answers it, and a command
    // that did nothing says why and fails.
    Finished unknown = RunServerProgram(fixture.folder, Command(fixture, "frobnicate"));
    EXPECT_EQ(unknown.status, 3);
    EXPECT_EQ(unknown.output, "未定義のコマンド : frobnicate\n");
    Finished kick = RunServerProgram(fixture.folder, Command(fixture, "kick 9"));
    EXPECT_EQ(kick.status, 3);
    EXPECT_EQ(kick.output, "使い方 : kick 番号 (1-8)\n");
    close(silent);

    // Stopped, the server takes its socket away, and a command finds no one to answer.
    EXPECT_EQ(fixture.server->Stop(SIGTERM), 0);
    EXPECT_NE(stat(socket.c_str(), &info), 0);
    Finished alone = RunServerProgram(fixture.folder, Command(fixture, "bans"));
    EXPECT_EQ(alone.status, 1);
    EXPECT_NE(alone.output.find("no server answers at"), std::string::npos) << alone.output;
}

// A user the socket refuses (one outside the service's group) is told so, not that no server
// answers.
TEST(ServerService, ACommandTheSocketRefusesSaysPermissionDenied) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    std::string name = "control-" + std::to_string(fixture.port) + ".sock";
    ASSERT_TRUE(SocketAppears(fixture.folder + "/" + name));
    std::string runAs;
    if (geteuid() == 0) {
        // Root passes every permission check: the command runs as nobody, who may enter the
        // folder but not use the socket (mode 0600, root's).
        ASSERT_EQ(chmod(fixture.folder.c_str(), 0755), 0);
        runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    } else {
        // Even its owner may not connect to a socket without write permission.
        ASSERT_EQ(chmod((fixture.folder + "/" + name).c_str(), 0), 0);
    }
    Finished denied = RunServerProgram(fixture.folder, Command(fixture, "bans"), runAs);
    EXPECT_NE(denied.status, 0);
    EXPECT_NE(denied.output.find("permission denied on ./" + name), std::string::npos)
        << denied.output;
    EXPECT_EQ(denied.output.find("no server answers"), std::string::npos) << denied.output;
}

sockaddr_un SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    return address;
}

// A ban list whose answer is larger than a socket's buffer, and a control client that asks for
// it and never reads (a script gone wrong, a terminal stopped with Ctrl-Z): the players are
// served all along, the client is dropped, and a stop is prompt.
TEST(ServerService, AControlClientThatDoesNotReadHoldsUpNeitherThePlayersNorTheStop) {
    constexpr int kBans = 20000;  // about 500 KB of answer
    std::string folder = ScratchFolder();
    std::filesystem::create_directories(folder + "/save");
    {
        std::ofstream bans(folder + "/save/ban.ini");
        for (int i = 0; i < kBans; ++i) bans << "10.1." << i / 256 << "." << i % 256 << "=never\n";
    }
    int port = FreeUdpPort();
    ServerProcess server(folder, {"port=" + std::to_string(port)});
    ASSERT_TRUE(server.WaitForOutput("BAN リストを読み込んだ : " + std::to_string(kBans) + " 件"));
    std::string socketPath = folder + "/control-" + std::to_string(port) + ".sock";
    ASSERT_TRUE(SocketAppears(socketPath));

    int stuck = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = SocketAddress(socketPath);
    ASSERT_EQ(connect(stuck, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(send(stuck, "bans\n", 5, 0), 5);
    ASSERT_TRUE(server.WaitForOutput("BAN リスト : " + std::to_string(kBans) + " 件"));

    // Information requests are answered throughout, past the time the client is given.
    constexpr int kProbeMs = 3000;
    constexpr int kProbeEveryMs = 300;  // within the answers an address gets a second
    FakeClient browser(port);
    long long slowest = 0;
    auto start = std::chrono::steady_clock::now();
    // The ban list is echoed to standard output too: that pipe is the test's to drain meanwhile.
    auto answered = [&] {
        constexpr int kLookMs = 20;
        for (auto asked = std::chrono::steady_clock::now(); MillisecondsSince(asked) < kWaitMs;) {
            if (browser.ReceiveKind(KindServerInfo, kLookMs)) return true;
            server.ReadOutput();
        }
        return false;
    };
    while (MillisecondsSince(start) < kProbeMs) {
        auto asked = std::chrono::steady_clock::now();
        browser.Send(BuildHello(kHelloInformation));
        ASSERT_TRUE(answered()) << "no answer while the client does not read";
        slowest = std::max(slowest, MillisecondsSince(asked));
        server.ReadOutput();
        Sleep(kProbeEveryMs);
    }
    RecordProperty("slowest_information_answer_ms", static_cast<int>(slowest));
    // Another operator's command is answered meanwhile.
    Finished other = RunServerProgram(folder, "--command 'say hi' --port " + std::to_string(port));
    EXPECT_EQ(other.status, 0) << other.output;

    // The stop ends the server at once, the stuck client still connected.
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    close(stuck);
    std::filesystem::remove_all(folder);
}

// Started by hand, the control socket is a convenience: where it cannot be made, the server says
// so and serves without it.
TEST(ServerService, AServerStartedByHandWithoutItsControlSocketWarnsAndRunsOn) {
    std::string folder = ScratchFolder();
    int port = FreeUdpPort();
    // Something that is no socket holds the socket's place.
    std::filesystem::create_directories(folder + "/control-" + std::to_string(port) + ".sock");
    ServerProcess server(folder, {"port=" + std::to_string(port)});
    ASSERT_TRUE(server.WaitForOutput("running without it")) << server.output;
    FakeClient ann(port);
    EXPECT_EQ(ann.Join("Ann"), 0);
    Finished command = RunServerProgram(folder, "--command bans --port " + std::to_string(port));
    EXPECT_EQ(command.status, 1) << command.output;
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    std::filesystem::remove_all(folder);
}

TEST(ServerService, HelpNamesEveryExitStatus) {
    std::string folder = ScratchFolder();
    Finished help = RunServerProgram(folder, "--help");
    EXPECT_EQ(help.status, 0);
    for (const char* status :
         {"  0  ", "  1  ", "  2  ", "  3  with --command, the server refused"})
        EXPECT_NE(help.output.find(status), std::string::npos) << status << "\n" << help.output;
    std::filesystem::remove_all(folder);
}

TEST(ServerService, APortThatIsNoUdpPortRefusesToStart) {
    std::string folder = ScratchFolder();
    const char* words[] = {"port=abc", "port=-5",    "port=70000",  "port=0",
                           "port=5x",  "--port abc", "--port 65536"};
    for (const char* word : words) {
        SCOPED_TRACE(word);
        Finished run = RunServerProgram(folder, std::string("--headless --frames 5 ") + word);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find("is not a UDP port (1-65535)"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("サーバーを立てた"), std::string::npos);
    }
    // Refused before anything was written: no folder of a port that does not exist is left.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

// The service manager's standard input is /dev/null: without a configured port the default is
// taken without asking, so no question lands in the journal at every start.
TEST(ServerService, AnEndedInputIsNotAskedForThePort) {
    std::string folder = ScratchFolder();
    Finished run = RunServerProgram(folder, "--headless --frames 5");
    EXPECT_EQ(run.output.find("ポート(UDP)を入力"), std::string::npos) << run.output;
    // The default port, bound or (another program holds it) refused.
    EXPECT_NE(run.output.find(std::to_string(DefaultPort)), std::string::npos) << run.output;
    std::filesystem::remove_all(folder);
}

TEST(ServerService, APortInUseEndsTheStartWithAFailureStatusAndTheReason) {
    std::string folder = ScratchFolder();
    int port = FreeUdpPort();
    int taken = MakeUDPSocket(port);
    ASSERT_GE(taken, 0);
    Finished run = RunServerProgram(folder, "--headless --frames 600 port=" + std::to_string(port));
    DeleteUDPSocket(taken);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("UDP port " + std::to_string(port) + " cannot be bound"),
              std::string::npos)
        << run.output;
    std::filesystem::remove_all(folder);
}

// A notification socket where the service manager would listen.
class NotifyListener {
  public:
    explicit NotifyListener(const std::string& path) : path_(path) {
        fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    }
    ~NotifyListener() {
        close(fd_);
        unlink(path_.c_str());
    }
    // Waits for a message holding text; every message received so far is kept in messages.
    bool WaitFor(const std::string& text) {
        auto start = std::chrono::steady_clock::now();
        while (MillisecondsSince(start) < kWaitMs) {
            char buffer[1024];
            ssize_t count;
            while ((count = recv(fd_, buffer, sizeof buffer, 0)) > 0) {
                messages.emplace_back(buffer, static_cast<std::size_t>(count));
            }
            for (const std::string& message : messages)
                if (message.find(text) != std::string::npos) return true;
            Sleep(5);
        }
        return false;
    }
    std::vector<std::string> messages;

  private:
    std::string path_;
    int fd_;
};

TEST(ServerService, TheServiceManagerHearsReadinessHeartbeatsStatusAndTheStop) {
    std::string folder = ScratchFolder();
    NotifyListener listener(folder + "/notify");
    setenv("NOTIFY_SOCKET", (folder + "/notify").c_str(), 1);
    setenv("WATCHDOG_USEC", "200000", 1);
    {
        ServerFixture fixture;
        unsetenv("NOTIFY_SOCKET");
        unsetenv("WATCHDOG_USEC");
        ASSERT_TRUE(fixture.Started());
        std::string port = std::to_string(fixture.port);
        ASSERT_TRUE(listener.WaitFor("READY=1"));
        EXPECT_EQ(listener.messages.front(),
                  "READY=1\nSTATUS=port " + port + ", 0/8 players, waiting for players");
        EXPECT_TRUE(listener.WaitFor("WATCHDOG=1"));
        FakeClient ann(fixture.port);
        ASSERT_EQ(ann.Join("Ann"), 0);
        EXPECT_TRUE(listener.WaitFor("STATUS=port " + port + ", 1/8 players, playing"));
        EXPECT_EQ(fixture.server->Stop(SIGTERM), 0);
        EXPECT_TRUE(listener.WaitFor("STOPPING=1"));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server_e2e
