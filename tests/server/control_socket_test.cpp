// The control socket in the server's own process: frames serve it on the test's thread while the
// operator's client (--command) runs on another. What the client finds and prints, and the bytes
// an older client reads.
#include "server/control_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <chrono>
#include <fstream>
#include <future>

#include "server/game/guard/bans.h"
#include "tests/server/server_test_fixture.h"

namespace {

struct Asked {
    int status;
    std::string output;
    std::string errors;
};

sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    return address;
}

class ControlSocket : public ServerInProcess {
  protected:
    void SetUp() override {
        ServerInProcess::SetUp();
        path = folder + "/control.sock";
        std::string error;
        ASSERT_TRUE(OpenControlSocket(path, false, &error)) << error;
    }
    void TearDown() override {
        CloseControlSocket();
        ServerInProcess::TearDown();
    }
    // Runs the client against paths while frames serve the socket.
    Asked Ask(const std::vector<std::string>& paths, const std::string& line) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        auto client =
            std::async(std::launch::async, [&] { return SendControlCommand(paths, line); });
        while (client.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            Frame();
            ServeControlRequests();
        }
        int status = client.get();
        std::string output = testing::internal::GetCapturedStdout();
        return {status, output, testing::internal::GetCapturedStderr()};
    }
    // A socket file nobody listens on: what a server killed before it could clean up leaves.
    std::string LeftoverSocket() {
        std::string leftover = folder + "/leftover.sock";
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = AddressOf(leftover);
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
        return leftover;
    }

    std::string path;
};

TEST_F(ControlSocket, TheExitStatusSaysWhetherTheCommandDidWhatItWasAsked) {
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    struct Case {
        const char* line;
        int status;
        const char* output;
    };
    const Case cases[] = {
        {"bans", kCommandDone, "BAN リスト : 0 件\n"},
        {"kick 9", kCommandRefused, "使い方 : kick 番号 (1-8)\n"},
        {"maxjoin 0", kCommandRefused, "使い方 : maxjoin 人数 (1-8)\n"},
        {"frobnicate", kCommandRefused, "未定義のコマンド : frobnicate\n"},
        {"reset", kCommandRefused, "プレイ中のゲームがないのでリセットしなかった\n"},
    };
    for (const Case& c : cases) {
        Asked asked = Ask({path}, c.line);
        EXPECT_EQ(asked.status, c.status) << c.line;
        EXPECT_EQ(asked.output, c.output) << c.line;
        EXPECT_EQ(asked.errors, "") << c.line;
    }
}

// An older client reads up to the NUL and prints it all: the status is one more readable line.
TEST_F(ControlSocket, AnOlderClientReadsTheAnswerAndAStatusLine) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = AddressOf(path);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(send(fd, "kick 9\n", 7, 0), 7);
    std::string answer;
    for (int frame = 0; frame < 100 && (answer.empty() || answer.back() != '\0'); ++frame) {
        Frame();
        ServeControlRequests();
        char buffer[256];
        ssize_t count = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count > 0) answer.append(buffer, static_cast<std::size_t>(count));
    }
    close(fd);
    EXPECT_EQ(answer, std::string("使い方 : kick 番号 (1-8)\nstatus: refused\n") + '\0');
}

// A socket left by a server killed earlier, or none at all, gives way to the next place: the
// service's socket is found even when a hand-started server left its own behind.
TEST_F(ControlSocket, TheClientTriesTheNextPlaceWhereNobodyListens) {
    const std::string missing = folder + "/missing.sock";
    const std::string leftover = LeftoverSocket();
    const std::string tooLong = folder + "/" + std::string(120, 'x') + ".sock";
    Asked asked = Ask({missing, leftover, tooLong, path}, "bans");
    EXPECT_EQ(asked.status, kCommandDone) << asked.errors;
    EXPECT_EQ(asked.output, "BAN リスト : 0 件\n");
    EXPECT_EQ(asked.errors, "");

    Asked alone = Ask({missing, leftover}, "bans");
    EXPECT_EQ(alone.status, kNoServerAnswered);
    EXPECT_EQ(alone.output, "");
    for (const std::string& tried : {missing, leftover})
        EXPECT_NE(alone.errors.find("no server answers at " + tried), std::string::npos)
            << alone.errors;
}

// However long the ban list, an answer is bounded (a client costs the server no more while it
// reads); what is cut is said.
TEST_F(ControlSocket, AnAnswerIsBoundedAndSaysWhatItLeftOut) {
    constexpr int kBans = 50000;  // about 1.2 MB listed
    {
        std::ofstream bans(BanFilePath());
        for (int i = 0; i < kBans; ++i) bans << "10.2." << i / 256 << "." << i % 256 << "=never\n";
    }
    ReloadBans();
    Asked asked = Ask({path}, "bans");
    EXPECT_EQ(asked.status, kCommandDone);
    EXPECT_EQ(asked.output.rfind("BAN リスト : " + std::to_string(kBans) + " 件\n", 0), 0u);
    // The lines up to the bound, then the one that says what was cut.
    std::size_t cut = asked.output.rfind("(長すぎるので残り ");
    ASSERT_NE(cut, std::string::npos);
    EXPECT_LE(cut, std::size_t{1} << 20);
    const std::string end = " 行を省略)\n";
    EXPECT_EQ(asked.output.substr(asked.output.size() - end.size()), end);
}

}  // namespace
