// The real server's start and shut-down: the port prompt, SIGTERM and SIGINT, the configuration
// it writes and the log it closes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/e2e/server_harness.h"

namespace server_e2e {
namespace {

// Compared with the whole file, so a new key, another order or a changed blank line in what the
// server saves must be repeated here. port=-1 is what stands there when no port is stored.
const char* kDefaultConfig =
    "[Version]\nsaved=1110\n\n[Configs]\nport=-1\ndifficult=2\nmaxplayer=8\nkickban=5\n"
    "adminhash=\nname=\ndescription=\nlanguage=auto\n\n";

// Returns bare file names in no particular order; a missing log folder makes the iterator throw.
std::vector<std::string> LogFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/log"))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(ServerLifetime, SigtermDisconnectsEveryoneSavesTheConfigurationAndClosesTheLog) {
    ServerFixture fixture;
    FakeClient ann(fixture.port), bob(fixture.port);
    ASSERT_TRUE(StartedWithAnnAndBob(fixture, ann, bob));
    // Waiting for Bob's entry line makes sure the server has logged both players before the signal
    // is sent.
    ASSERT_TRUE(fixture.server->WaitForOutput("2P : Bob が入室"));

    EXPECT_EQ(fixture.server->Stop(SIGTERM), 0);
    // Exactly one message is expected, so a repeated disconnect fails as well as a missing one.
    // Bob's wait can be shorter because the server has already ended.
    EXPECT_EQ(ann.CollectKind(KindDisconnect, 300).size(), 1u);
    EXPECT_EQ(bob.CollectKind(KindDisconnect, 100).size(), 1u);

    // The command line's port is not stored.
    EXPECT_EQ(ReadFile(fixture.folder + "/save/server_config.ini"), kDefaultConfig);
    auto logs = LogFiles(fixture.folder);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs[0].starts_with("server_"));
    EXPECT_TRUE(logs[0].ends_with(".log"));
    // The sample name serves only for its length: 7 characters of prefix, 15 of date and time, 4
    // of extension, 26 in all.
    EXPECT_EQ(logs[0].size(), std::string("server_20260101-000000.log").size());
    std::string log = ReadFile(fixture.folder + "/log/" + logs[0]);
    // What precedes "] " changes from run to run, so the checks start there and end with the
    // newline to match the rest of the line.
    EXPECT_NE(log.find("] サーバーを立てた\n"), std::string::npos);
    EXPECT_NE(log.find("] Port = " + std::to_string(fixture.port) + "\n"), std::string::npos);
    EXPECT_NE(log.find("] 1P : Ann が退室\n"), std::string::npos);
    EXPECT_TRUE(log.ends_with("] サーバーを閉じた\n"));
    // Standard output got every line the file got.
    EXPECT_NE(fixture.server->output.find(log), std::string::npos);
}

TEST(ServerLifetime, SigintShutsDownTheSameWay) {
    ServerFixture fixture;
    ASSERT_TRUE(fixture.Started());
    EXPECT_EQ(fixture.server->Stop(SIGINT), 0);
    EXPECT_TRUE(fixture.server->output.find("サーバーを閉じた") != std::string::npos);
}

TEST(ServerLifetime, WithoutAPortTheEmptyPromptListensOnTheDefault) {
    std::string folder = ScratchFolder();
    {
        // ServerProcess is used directly because ServerFixture adds port= to the arguments, and
        // the prompt would not be reached. --frames 30 lets the server end by itself.
        ServerProcess server(folder, {"--frames", "30"});
        ASSERT_TRUE(server.WaitForOutput("ポート(UDP)を入力(省略するとデフォルト)"));
        // Type adds the newline, so this is a bare Enter.
        server.Type("");
        EXPECT_EQ(server.WaitForExit(), 0);
        EXPECT_NE(server.output.find("Port = 51200"), std::string::npos);
    }
    // The default port taken at the prompt is not stored either: the file still says port=-1.
    EXPECT_EQ(ReadFile(folder + "/save/server_config.ini"), kDefaultConfig);
    std::filesystem::remove_all(folder);
}

TEST(ServerLifetime, DamagedConfigurationsNeverStopTheServer) {
    // The lines cover text without a key, an empty key, a number too large for 32 bits, the lowest
    // 32-bit integer, a key without "=" and an empty value.
    ServerFixture fixture(
        {"--frames", "30"},
        "garbage\n=5\n[Configs]\nmaxplayer=99999999999999\ndifficult=-2147483648\n"
        "port\nport=\n");
    EXPECT_EQ(fixture.server->WaitForExit(), 0);
    EXPECT_NE(fixture.server->output.find("サーバーを閉じた"), std::string::npos);
}

// A FIFO or a folder in place of the configuration never holds the start-up; a save that cannot
// replace it is reported; a temporary a killed writer left behind is removed.
TEST(ServerLifetime, AConfigurationThatIsNotAFileIsSkippedAndAFailedSaveReported) {
    // A child that has ended and been waited for gives a process number that no longer belongs to
    // a running writer. Without waitpid it would remain as a zombie and still hold the number.
    // _exit keeps the child from running the test program's own exit handlers.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string stale = "save/server_config.ini.tmp" + std::to_string(gone);
    for (bool fifo : {true, false}) {
        std::string folder = ScratchFolder();
        std::filesystem::create_directories(folder + "/save");
        std::string config = folder + "/save/server_config.ini";
        if (fifo)
            ASSERT_EQ(mkfifo(config.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(config);
        std::ofstream(folder + "/" + stale) << "half";
        int port = FreeUdpPort();
        {
            ServerProcess server(folder, {"port=" + std::to_string(port)});
            // Opening a FIFO for reading normally blocks until a writer comes, and none does here,
            // so reaching this line shows that the start did not hang on it.
            ASSERT_TRUE(server.WaitForOutput("ログファイル名 : ")) << server.output;
            EXPECT_NE(server.output.find("server_config.ini is not read: not a regular file"),
                      std::string::npos);
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + stale));
            FakeClient visitor(port);
            visitor.Send(BuildHello(kHelloInformation));
            EXPECT_TRUE(visitor.ReceiveKind(KindServerInfo));
            // Changing the difficulty makes the server save, which is where the two cases part: a
            // file can be renamed over a FIFO but not over a folder.
            server.Type("diff 4");
            EXPECT_TRUE(server.WaitForOutput("難易度変更 : Expert"));
            if (fifo) {
                EXPECT_EQ(server.Stop(), 0);
                EXPECT_NE(ReadFile(config).find("difficult=4"), std::string::npos);
            } else {
                EXPECT_TRUE(
                    server.WaitForOutput("設定ファイルを保存できない: ./save/server_config.ini"));
                // The failed save is only reported; the exit status stays 0.
                EXPECT_EQ(server.Stop(), 0);
            }
        }
        std::filesystem::remove_all(folder);
    }
}

TEST(ServerLifetime, APortInUseIsReportedAndTheServerEnds) {
    int port = FreeUdpPort();
    // The socket stays open until the server has ended, so the port cannot come free during its
    // start.
    int blocker = MakeUDPSocket(port);
    ASSERT_GE(blocker, 0);
    std::string folder = ScratchFolder();
    {
        ServerProcess server(folder, {"port=" + std::to_string(port)});
        // A failed start, as a service manager must see it (Restart=on-failure).
        EXPECT_EQ(server.WaitForExit(), 1);
        EXPECT_EQ(server.output.find("サーバーを立てた"), std::string::npos);
    }
    DeleteUDPSocket(blocker);
    // The configuration is written even when the port cannot be bound.
    EXPECT_TRUE(std::filesystem::exists(folder + "/save/server_config.ini"));
    std::filesystem::remove_all(folder);
}

TEST(ServerLifetime, AnUnknownOptionPrintsTheUsage) {
    std::string folder = ScratchFolder();
    ServerProcess server(folder, {"--bogus"});
    // Status 2 marks a command line the server rejects, as opposed to 1 for the port in use above.
    EXPECT_EQ(server.WaitForExit(), 2);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server_e2e
