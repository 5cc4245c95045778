// Tarnox: the game client.
#include <cstdio>
#include <optional>
#include <string>

#include "client/app/client_program.h"
#include "common/language_choice.h"
#include "common/version.h"
#include "kit/core/folders.h"
#include "kit/core/standard_input.h"
#include "kit/core/stop_signal.h"
#include "kit/system/run_options.h"

namespace {
// The name the game is installed and started by.
constexpr const char* kProgramName = "tarnox";
// The assets or the player's folders could not be found or made: nothing can run.
constexpr int kNoFoldersStatus = 1;
}  // namespace

// Each step may end the program before the next: refused options give 2, unsettled folders 1, and
// an answered information option 0.
int main(int argc, char** argv) {
    GuardStandardDescriptors();
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "%s: %s\n%s", kProgramName, error.c_str(),
                     RunOptionsUsage(kProgramName, FolderOwner::Client).c_str());
        return 2;
    }
    // The parsed value is dropped here. RunClient reads the option again and ignores the error, so
    // a bad code has to be refused at this point.
    std::optional<Language> language;
    if (!ReadLanguageOption(options.language, &language, &error)) {
        std::fprintf(stderr, "%s: %s\n%s", kProgramName, error.c_str(),
                     RunOptionsUsage(kProgramName, FolderOwner::Client).c_str());
        return 2;
    }
    // Answered before the folders are settled, so these options work even where that would fail.
    if (AnswerInformationOptions(options, kProgramName, FolderOwner::Client, VersionLine()))
        return 0;
    if (!ApplyRunOptions(options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!SettleFolders(FolderOwner::Client, true, &error)) {
        std::fprintf(stderr, "Tarnox: %s", error.c_str());
        // Ends the line only if the message did not; back() needs a non-empty error.
        if (error.back() != '\n') std::fputc('\n', stderr);
        return kNoFoldersStatus;
    }
    InstallStopSignalHandlers();
    const int status = RunClient(options);
    // -1 means the kit did not start; 255 is its low eight bits, which a POSIX exit status keeps.
    return status == -1 ? 255 : status;
}
