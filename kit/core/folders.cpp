#include "kit/core/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "kit/core/files.h"

#ifndef TARNOX_INSTALLED_DATA_FOLDER
#define TARNOX_INSTALLED_DATA_FOLDER ""
#endif

namespace {
namespace fs = std::filesystem;

constexpr const char* kResName = "res";
// The build writes this file into the res/ of its runtime folder; a res/ without it (a project
// folder, a copy of the sources) does not make the working folder the game's.
constexpr const char* kPortableMarker = ".portable";
constexpr const char* kDataBesideProgram = "../share/games/tarnox";
constexpr const char* kLocaleName = "locale";
// From the installed assets, <prefix>/share/games/tarnox/res, to <prefix>/share/locale.
constexpr const char* kInstalledLocaleFromRes = "../../../locale";
constexpr const char* kClientFolderName = "tarnox";
constexpr const char* kServerFolderName = "tarnox-server";
constexpr const char* kPicturesFolderName = "Tarnox";
constexpr const char* kPicturesKey = "XDG_PICTURES_DIR=";
constexpr mode_t kOwnerOnly = 0700;

FolderPlan planInUse;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string Join(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).lexically_normal().string();
}

// An XDG base folder: the variable when it holds an absolute path (anything else is to be
// ignored), else the default under home; empty when neither can be had.
std::string BaseFolder(const std::string& variable, const std::string& home,
                       const char* defaultInHome) {
    if (IsAbsolute(variable)) return variable;
    if (!IsAbsolute(home)) return "";
    return Join(home, defaultInHome);
}

// The pictures folder named in user-dirs.dirs, or empty when none is set (a value equal to the
// home folder means "not set" there).
std::string PicturesFolder(const FolderFacts& facts) {
    std::string config = BaseFolder(facts.configHome, facts.home, ".config");
    std::string text;
    if (config.empty() || !ReadWholeFile(Join(config, "user-dirs.dirs"), &text)) return "";
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.rfind(kPicturesKey, 0) != 0) continue;
        std::string value = line.substr(std::string(kPicturesKey).size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            if (!IsAbsolute(facts.home)) return "";
            value = facts.home + value.substr(5);
        }
        if (!IsAbsolute(value)) return "";
        value = fs::path(value).lexically_normal().string();
        if (!value.empty() && value.back() == '/' && value.size() > 1) value.pop_back();
        std::string home = fs::path(facts.home).lexically_normal().string();
        if (!home.empty() && home.back() == '/' && home.size() > 1) home.pop_back();
        return value == home ? "" : value;
    }
    return "";
}

std::string DataBesideProgram(const FolderFacts& facts) {
    if (!IsAbsolute(facts.executableFolder)) return "";
    return Join(facts.executableFolder, kDataBesideProgram);
}

bool IsPortableRes(const std::string& res) {
    struct stat info {};
    return stat(Join(res, kPortableMarker).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The working folder first (only a res/ the build marked), then the installed data folder, then
// the one beside the program.
void FindAssets(const FolderFacts& facts, FolderPlan& plan) {
    plan.resTried.clear();
    plan.res.clear();
    const std::string candidates[] = {facts.workingFolder, facts.installedDataFolder,
                                      DataBesideProgram(facts)};
    for (const std::string& data : candidates) {
        if (!IsAbsolute(data)) continue;
        std::string candidate = Join(data, kResName);
        bool seen = false;
        for (const std::string& tried : plan.resTried) seen = seen || tried == candidate;
        if (!seen) plan.resTried.push_back(candidate);
        bool marked = &data != &candidates[0] || IsPortableRes(candidate);
        if (plan.res.empty() && marked && IsFolder(candidate)) plan.res = candidate;
    }
}

// The catalogues sit beside res/ in a runtime folder or an unpacked copy; installed, res/ is in
// the game's data folder and the catalogues in the system's locale folder.
std::string LocaleBesideAssets(const std::string& res) {
    if (res.empty() || res == std::string("./") + kResName) return std::string("./") + kLocaleName;
    std::string beside = Join(Join(res, ".."), kLocaleName);
    if (IsFolder(beside)) return beside;
    return Join(res, kInstalledLocaleFromRes);
}

void PlanClientFiles(const FolderFacts& facts, FolderPlan& plan) {
    std::string data = BaseFolder(facts.dataHome, facts.home, ".local/share");
    std::string state = BaseFolder(facts.stateHome, facts.home, ".local/state");
    if (data.empty() || state.empty()) {
        plan.error =
            "no folder for the player's files: neither HOME nor XDG_DATA_HOME and "
            "XDG_STATE_HOME name an absolute folder";
        return;
    }
    plan.runtime.clear();
    plan.save = Join(Join(data, kClientFolderName), "save");
    plan.log = Join(Join(state, kClientFolderName), "log");
    std::string pictures = PicturesFolder(facts);
    plan.screenshots = pictures.empty() ? Join(Join(data, kClientFolderName), "screenshots")
                                        : Join(pictures, kPicturesFolderName);
}

// A session's runtime folder is used only when it is this user's alone: after "su" the variable
// still names the first user's, where this one can create nothing or others could reach in.
bool IsPrivateRuntimeFolder(const std::string& path) {
    struct stat info {};
    return IsAbsolute(path) && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 0777) == kOwnerOnly;
}

void PlanServerFiles(const FolderFacts& facts, FolderPlan& plan) {
    // The service manager may list several state folders separated by colons; ours is the first.
    std::string service = facts.serviceState.substr(0, facts.serviceState.find(':'));
    std::string folder = service;
    if (!IsAbsolute(folder)) {
        std::string state = BaseFolder(facts.stateHome, facts.home, ".local/state");
        folder = state.empty() ? "" : Join(state, kServerFolderName);
    }
    if (folder.empty()) {
        plan.error =
            "no state folder for the server: neither STATE_DIRECTORY, XDG_STATE_HOME "
            "nor HOME names an absolute folder";
        return;
    }
    plan.save = Join(folder, "save");
    plan.log = Join(folder, "log");
    plan.screenshots = Join(folder, "screenshots");
    // The service manager's runtime folder, else the session's (a tmpfs for this user only),
    // else the state folder.
    std::string runtime = facts.serviceRuntime.substr(0, facts.serviceRuntime.find(':'));
    plan.serviceRuntime = IsAbsolute(runtime);
    if (!plan.serviceRuntime && IsPrivateRuntimeFolder(facts.userRuntime)) {
        runtime = Join(facts.userRuntime, kServerFolderName);
    }
    plan.runtime = IsAbsolute(runtime) ? runtime : folder;
}

// Creates path and its missing parents, each new one for the owner only.
bool MakePrivateFolders(const std::string& path) {
    fs::path built;
    for (const fs::path& part : fs::path(path)) {
        built /= part;
        if (IsFolder(built.string())) continue;
        if (mkdir(built.c_str(), kOwnerOnly) != 0 && !IsFolder(built.string())) return false;
    }
    return true;
}
}  // namespace

FolderFacts CurrentFolderFacts() {
    FolderFacts facts;
    std::error_code failure;
    facts.workingFolder = fs::current_path(failure).string();
    fs::path program = fs::read_symlink("/proc/self/exe", failure);
    if (!failure) facts.executableFolder = program.parent_path().string();
    facts.installedDataFolder = TARNOX_INSTALLED_DATA_FOLDER;
    facts.home = Variable("HOME");
    if (facts.home.empty()) {
        if (const passwd* account = getpwuid(getuid()); account && account->pw_dir) {
            facts.home = account->pw_dir;
        }
    }
    facts.dataHome = Variable("XDG_DATA_HOME");
    facts.stateHome = Variable("XDG_STATE_HOME");
    facts.configHome = Variable("XDG_CONFIG_HOME");
    facts.serviceState = Variable("STATE_DIRECTORY");
    facts.serviceRuntime = Variable("RUNTIME_DIRECTORY");
    facts.userRuntime = Variable("XDG_RUNTIME_DIR");
    return facts;
}

FolderPlan PlanFolders(FolderOwner owner, const FolderFacts& facts) {
    FolderPlan plan;
    FindAssets(facts, plan);
    bool resHere = !plan.resTried.empty() && IsAbsolute(facts.workingFolder) &&
                   plan.resTried.front() == Join(facts.workingFolder, kResName) &&
                   plan.res == plan.resTried.front() && IsPortableRes(plan.res);
    // The server needs no assets to serve, so a server that is not installed (no data folder
    // beside it: a build tree) keeps today's files in the working folder too.
    // Installed is a program beside its data, or one in the very place the install puts it (a
    // server installed without the game's data).
    std::string beside = DataBesideProgram(facts);
    bool installed = IsFolder(Join(beside, kResName)) ||
                     (IsAbsolute(facts.installedDataFolder) &&
                      beside == fs::path(facts.installedDataFolder).lexically_normal().string());
    plan.portable = resHere || (owner == FolderOwner::Server && !installed);
    if (plan.portable) {
        // Beside the working folder's files, as always, unless the assets were found elsewhere.
        if (resHere || plan.res.empty()) plan.res = "./res";
        plan.locale = LocaleBesideAssets(plan.res);
        return plan;
    }
    // A server installed without the game's data finds the catalogues of its own package where
    // the data would have been.
    plan.locale = LocaleBesideAssets(plan.res.empty() ? Join(beside, kResName) : plan.res);
    if (owner == FolderOwner::Client) {
        PlanClientFiles(facts, plan);
    } else {
        PlanServerFiles(facts, plan);
    }
    return plan;
}

void UseFolders(const FolderPlan& plan) {
    planInUse = plan;
}

const FolderPlan& FoldersInUse() {
    return planInUse;
}

bool PrepareFolders(const FolderPlan& plan, std::string* error) {
    if (plan.portable) return true;
    for (const std::string& folder : {plan.save, plan.log, plan.runtime}) {
        if (folder.empty()) continue;
        if (!MakePrivateFolders(folder)) {
            *error = "cannot create the folder " + folder;
            return false;
        }
    }
    return true;
}

bool SettleFolders(FolderOwner owner, bool needAssets, std::string* error) {
    FolderPlan plan = PlanFolders(owner, CurrentFolderFacts());
    if (needAssets && plan.res.empty()) {
        *error = MissingAssetsMessage(plan);
        return false;
    }
    if (!plan.error.empty()) {
        *error = plan.error;
        return false;
    }
    if (!PrepareFolders(plan, error)) return false;
    UseFolders(plan);
    return true;
}

std::string FolderReport(const FolderPlan& plan, FolderOwner owner) {
    const bool client = owner == FolderOwner::Client;
    std::string report = "mode: ";
    report += plan.portable ? "portable (files in the working folder)\n"
                            : "installed (per-user folders)\n";
    // The server serves without assets and takes no screenshots; it has a control socket instead.
    if (client) report += "assets: " + (plan.res.empty() ? "not found" : plan.res) + "\n";
    report += "saves: " + plan.save + "\n";
    report += "logs: " + plan.log + "\n";
    report += client ? "screenshots: " + plan.screenshots + "\n"
                     : "control sockets: " + plan.runtime + "\n";
    return report;
}

std::string MissingAssetsMessage(const FolderPlan& plan) {
    std::string message = "The game's assets (res/) were not found. Folders tried:\n";
    for (const std::string& tried : plan.resTried) message += "  " + tried + "\n";
    return message;
}

std::string ResPath(const std::string& inside) {
    return planInUse.res + "/" + inside;
}

const std::string& LocaleFolder() {
    return planInUse.locale;
}

const std::string& SaveFolder() {
    return planInUse.save;
}

const std::string& LogFolder() {
    return planInUse.log;
}

const std::string& ScreenshotFolder() {
    return planInUse.screenshots;
}
