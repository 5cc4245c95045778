#include "server/server_app.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/frame_pacing.h"
#include "common/frame_stats.h"
#include "common/language_choice.h"
#include "common/text_catalogue.h"
#include "common/version.h"
#include "kit/core/folders.h"
#include "kit/core/standard_input.h"
#include "kit/core/stop_signal.h"
#include "kit/system/run_options.h"
#include "net/protocol.h"
#include "server/console.h"
#include "server/control_socket.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/map_server.h"
#include "server/server_frame.h"
#include "server/server_lifetime.h"
#include "server/server_shell.h"
#include "server/service_notify.h"
#include "world/map_dump.h"

namespace {
// The name the server is installed and started by.
constexpr const char* kProgramName = "tarnox-server";
// Exit statuses: a normal shut-down, a server that could not start (or, with --command, no
// answer), and a command line it cannot take; --command adds a refused command.
constexpr int kCleanExit = 0;
constexpr int kStartFailed = 1;
constexpr int kBadCommandLine = 2;
static_assert(kNoServerAnswered == kStartFailed && kCommandDone == kCleanExit &&
              kCommandRefused != kBadCommandLine);
constexpr const char* kExitStatusHelp =
    "\nExit status:\n"
    "  0  shut down normally; with --command, the command did what it was asked\n"
    "  1  the server could not start; with --command, no server answered\n"
    "  2  the command line was refused\n"
    "  3  with --command, the server refused the command (its answer says why)\n";

int Refuse(const std::string& why, int status) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, why.c_str());
    return status;
}

// --command: the server's folder decision for this user names the socket; an operator's shell
// lacks the service manager's folders, so the system service's runtime folder comes next.
int AskRunningServer(const RunOptions& options) {
    std::string error;
    std::optional<int> port = ChoosePort(options.words, DefaultPort, &error);
    if (!port) return Refuse(error, kBadCommandLine);
    FolderPlan plan = PlanFolders(FolderOwner::Server, CurrentFolderFacts());
    std::vector<std::string> paths = {ControlSocketPath(plan.runtime, *port)};
    std::string service = ControlSocketPath(kServiceRuntimeFolder, *port);
    if (service != paths.front()) paths.push_back(service);
    return SendControlCommand(paths, *options.command);
}

void RunLoop(FramePacing& pacing, FrameStats& stats) {
    int loopCounter = 0;
    while (true) {
        ShellBeginFrame();
        stats.BeginWork();
        ServerFrame(TakeConsoleLine());
        ServeControlRequests();
        NotifyServiceFrame();
        ShellDraw(pacing, loopCounter);
        stats.EndWork();
        PaceFrame(pacing);
        if (ShellClosed()) break;
        loopCounter += 1;
    }
}

// Binds the port and opens the control socket; false (the reason logged and on standard error)
// when the port cannot be had, or the service's control socket (its only console). A server
// started by hand has its console: without the socket it warns and runs on.
bool OpenEverything(int port) {
    if (!OpenServer(port)) {
        std::string why =
            "UDP port " + std::to_string(port) + " cannot be bound: " + std::strerror(errno);
        Refuse(why, kStartFailed);
        Log(Fill(Tr("サーバーを建てられなかった！ %s"), {why}));
        return false;
    }
    std::string error;
    const FolderPlan& folders = FoldersInUse();
    if (OpenControlSocket(ControlSocketPath(folders.runtime, port), folders.serviceRuntime,
                          &error)) {
        return true;
    }
    if (folders.serviceRuntime) {
        Refuse(error, kStartFailed);
        Log(Fill(Tr("サーバーを建てられなかった！ %s"), {error}));
        return false;
    }
    std::fprintf(stderr, "%s: %s; running without it (no --command)\n", kProgramName,
                 error.c_str());
    Log(Fill(Tr("コントロールソケットなしで続ける : %s"), {error}));
    return true;
}
}  // namespace

int RunServer(int argc, char** argv) {
    GuardStandardDescriptors();
    RunOptions options;
    std::string error;
    std::optional<Language> language;
    if (!ParseRunOptions(argc, argv, &options, &error) ||
        !ReadLanguageOption(options.language, &language, &error)) {
        return Refuse(error + "\n" + RunOptionsUsage(kProgramName, FolderOwner::Server),
                      kBadCommandLine);
    }
    if (AnswerInformationOptions(options, kProgramName, FolderOwner::Server, VersionLine(),
                                 kExitStatusHelp)) {
        return kCleanExit;
    }
    if (options.command) return AskRunningServer(options);
    // The port words before anything else: a server refused for a port no one could reach makes
    // no folder (under the service manager, none for a port that does not exist).
    std::optional<int> port = ChoosePort(options.words, kPortToAsk, &error);
    if (!port) return Refuse(error, kBadCommandLine);
    // The server serves without its assets (they only give the status window its icon).
    if (!SettleFolders(FolderOwner::Server, false, &error)) return Refuse(error, kStartFailed);
    InstallStopSignalHandlers();
    // A closed standard output (a reader that went away) must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    if (!ApplyShellOptions(options, &error)) return Refuse(error, kBadCommandLine);
    // The configuration's language is known once it is read; the window's start may need a text
    // before. The locale is read first: the catalogue sets LANGUAGE to open its file.
    const Language locale = LanguageOfThisProcess();
    StartTextCatalogue(LocaleFolder(), ChooseLanguage(language, std::nullopt, locale),
                       kServerTextDomain);
    if (!StartShell(options)) return kStartFailed;
    const bool headless = ShellHeadless();
    SetLogEcho(headless);

    PrepareServer();
    UseLanguage(ChooseLanguage(language, Config().language, locale));
    if (*port == kPortToAsk) port = ConfiguredPort();
    if (*port == kPortToAsk) port = PromptForPort();

    FramePacing pacing;
    pacing.sleepAllowed = !options.noPacing;
    FrameStats stats;
    int status = kCleanExit;
    if (port) {
        if (OpenEverything(*port)) {
            StartFirstGame();
            OpenConsole(headless);
            NotifyReady(*port);
            RunLoop(pacing, stats);
            NotifyStopping();
            // The map as the loop left it, before the leaving participants can end the game.
            if (!options.mapDumpPath.empty()) WriteMapDump(ServerMap(), true, options.mapDumpPath);
            CloseConsole();
        } else {
            status = kStartFailed;
        }
    }
    CloseControlSocket();
    CloseServer();
    if (options.stats) std::printf("%s\n", stats.Line(pacing.measuredFps).c_str());
    EndShell();
    return status;
}
