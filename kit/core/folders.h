#pragma once
#include <string>
#include <vector>
// Where the programs find their assets and keep their files. Run from a folder that holds res/
// (the build's runtime folder, an unpacked copy) everything stays beside it, as save/, log/ and
// screenshots/. Installed, the assets come from the data folder and the player's files go to the
// per-user folders of the desktop's conventions; the server keeps its files in a state folder.
// Every place that reads or writes one of these files asks here, so the decision is made once.

enum class FolderOwner { Client, Server };

// What the decision depends on, read from the process by CurrentFolderFacts and made up by
// tests. Environment values are empty when unset.
struct FolderFacts {
    std::string workingFolder;        // absolute
    std::string executableFolder;     // absolute folder of the running program, or empty
    std::string installedDataFolder;  // <prefix>/share/games/tarnox, fixed when building
    std::string home;                 // $HOME, else the account's home folder
    std::string dataHome;             // $XDG_DATA_HOME
    std::string stateHome;            // $XDG_STATE_HOME
    std::string configHome;           // $XDG_CONFIG_HOME (where user-dirs.dirs names Pictures)
    std::string serviceState;         // $STATE_DIRECTORY, given by the service manager
    std::string serviceRuntime;       // $RUNTIME_DIRECTORY, given by the service manager
    std::string userRuntime;          // $XDG_RUNTIME_DIR
};

struct FolderPlan {
    bool portable = true;
    std::string res = "./res";        // empty when no candidate holds the assets
    std::string locale = "./locale";  // the compiled text catalogues, <code>/LC_MESSAGES/*.mo
    std::string save = "./save";
    std::string log = "./log";
    std::string screenshots = "./screenshots";
    // Where the server keeps what lives only while it runs (its control socket); unused by the
    // game.
    std::string runtime = ".";
    // The runtime folder is the service manager's (shared with the service's group), not one the
    // user started the server in.
    bool serviceRuntime = false;
    std::vector<std::string> resTried;  // the folders looked at for the assets, in order
    std::string error;                  // why no per-user folder could be chosen, if so
};

FolderFacts CurrentFolderFacts();
// The folders a program owned by owner uses given facts (pure: creates nothing).
FolderPlan PlanFolders(FolderOwner owner, const FolderFacts& facts);
// Makes plan the one in use. Before any call the portable plan in the working folder holds,
// which is what tests that run inside a runtime folder rely on.
void UseFolders(const FolderPlan& plan);
const FolderPlan& FoldersInUse();
// Creates the save, log and runtime folders of a per-user plan (and their missing parents) readable
// by the owner only; a portable plan is left alone, its folders appear on first write as always.
// False with a message naming the folder that could not be made.
bool PrepareFolders(const FolderPlan& plan, std::string* error);
// Plans the folders from the process's facts, creates what a per-user plan needs and makes it
// the plan in use. False with a message when the program cannot run: no per-user folder can be
// had, a folder cannot be created, or (when needAssets) no candidate holds the assets.
bool SettleFolders(FolderOwner owner, bool needAssets, std::string* error);
// "assets: ...", "saves: ...", ... one line each for the folders owner uses, for --help.
std::string FolderReport(const FolderPlan& plan, FolderOwner owner);
// The message for a plan whose assets were not found, naming every folder tried.
std::string MissingAssetsMessage(const FolderPlan& plan);

// Shortcuts into the plan in use.
std::string ResPath(const std::string& inside);  // a file or folder under res/
const std::string& LocaleFolder();
const std::string& SaveFolder();
const std::string& LogFolder();
const std::string& ScreenshotFolder();
