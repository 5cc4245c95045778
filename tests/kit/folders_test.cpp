// Where the programs look for their assets and keep their files, decided from made-up facts over
// a scratch tree: a working folder, an installed prefix and a home folder.
#include "kit/core/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// Each test gets a fresh fixture object and a fresh scratch tree, so a test may change facts or
// add folders without touching the next one. SetUp builds the tree and the facts that point into
// it; a test then adds res folders with MakeRes and hands facts, or an altered copy, to
// PlanFolders. No res/ exists until a test makes one.
class FoldersTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tarnox_folders_XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so the pattern has to be a
        // writable string rather than a literal; root takes its own copy of the result.
        root = mkdtemp(pattern.data());
        for (const char* folder : {"work", "prefix/games", "moved/games", "home"}) {
            fs::create_directories(root / folder);
        }
        // The installed data folder is named here but not created: prefix/share appears only once
        // a test calls MakeRes on it. The facts left out, such as dataHome and stateHome, keep
        // their defaults until a test sets them.
        facts.workingFolder = Path("work");
        facts.executableFolder = Path("prefix/games");
        facts.installedDataFolder = Path("prefix/share/games/tarnox");
        facts.home = Path("home");
    }
    void TearDown() override { fs::remove_all(root); }

    // Turns a path relative to the tree into an absolute one. An empty argument gives root with a
    // trailing slash, not an empty string, so callers that expect "nothing" test for it first. An
    // argument that is already absolute comes back unchanged, as root is then dropped.
    std::string Path(const std::string& relative) const { return (root / relative).string(); }
    // A res/ as the build leaves it, with its marker; bare leaves the marker out.
    void MakeRes(const std::string& dataFolder, bool bare = false) {
        fs::create_directories(root / dataFolder / "res");
        if (!bare) std::ofstream(root / dataFolder / "res/.portable");
    }

    fs::path root;
    FolderFacts facts;
};

// Both the working folder and the installed data folder hold a marked res/, so the test passes
// only if the working folder is preferred. The expected paths are relative to it, hence no Path()
// around them.
TEST_F(FoldersTest, AWorkingFolderWithResKeepsEverythingBesideIt) {
    MakeRes("work");
    MakeRes("prefix/share/games/tarnox");
    for (FolderOwner owner : {FolderOwner::Client, FolderOwner::Server}) {
        FolderPlan plan = PlanFolders(owner, facts);
        EXPECT_TRUE(plan.portable);
        EXPECT_EQ(plan.res, "./res");
        EXPECT_EQ(plan.locale, "./locale");
        EXPECT_EQ(plan.save, "./save");
        EXPECT_EQ(plan.log, "./log");
        EXPECT_EQ(plan.screenshots, "./screenshots");
        EXPECT_TRUE(plan.error.empty());
    }
}

// The working folder has no res/ here, which leaves the installed data folder and then the share
// folder next to the program's own.
TEST_F(FoldersTest, TheAssetsAreLookedForInOrderAndMissingOnesNameEveryFolderTried) {
    struct Case {
        const char* label;
        const char* resIn;  // the data folder that holds res/, or nullptr
        const char* expected;
    };
    const Case cases[] = {
        {"the installed data folder", "prefix/share/games/tarnox", "prefix/share/games/tarnox/res"},
        {"beside a moved program", "moved/share/games/tarnox", "moved/share/games/tarnox/res"},
        {"nowhere", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the previous case made. Otherwise the installed res/ of the first case would
        // still be there and win over the moved one in the second.
        fs::remove_all(root / "prefix/share");
        fs::remove_all(root / "moved/share");
        if (c.resIn) MakeRes(c.resIn);
        FolderFacts moved = facts;
        // From moved/games the plan is expected to reach moved/share/games/tarnox, while
        // installedDataFolder still points under prefix, so the two candidates stay distinct.
        moved.executableFolder = Path("moved/games");
        FolderPlan plan = PlanFolders(FolderOwner::Client, moved);
        EXPECT_FALSE(plan.portable);
        // Path("") would give the root folder, so the case with no assets compares with a plain
        // empty string.
        EXPECT_EQ(plan.res, c.expected[0] ? Path(c.expected) : "");
        // The list is the same for every case: it names all the candidates in order, even when an
        // earlier one already held the assets.
        std::vector<std::string> tried = {Path("work/res"), Path("prefix/share/games/tarnox/res"),
                                          Path("moved/share/games/tarnox/res")};
        EXPECT_EQ(plan.resTried, tried);
        std::string message = MissingAssetsMessage(plan);
        for (const std::string& folder : tried) EXPECT_NE(message.find(folder), std::string::npos);
    }
}

// A project folder with a res/ of its own (not the build's) is no runtime folder: the installed
// game keeps its assets and files where it always does, for the player and the server alike.
TEST_F(FoldersTest, AResFolderWithoutTheBuildsMarkerIsNotPortable) {
    MakeRes("prefix/share/games/tarnox");
    MakeRes("work", true);
    for (FolderOwner owner : {FolderOwner::Client, FolderOwner::Server}) {
        FolderPlan plan = PlanFolders(owner, facts);
        EXPECT_FALSE(plan.portable);
        EXPECT_EQ(plan.res, Path("prefix/share/games/tarnox/res"));
        // The unmarked folder still counts as tried, first in the list, although the plan does not
        // use it.
        EXPECT_EQ(plan.resTried.front(), Path("work/res"));
    }
    // The installed data folder as the working folder is still found.
    facts.workingFolder = Path("prefix/share/games/tarnox");
    // With the marker in place this working folder would count as portable; without it, the res/
    // can be found only as the installed one.
    fs::remove(root / "prefix/share/games/tarnox/res/.portable");
    FolderPlan plan = PlanFolders(FolderOwner::Client, facts);
    EXPECT_FALSE(plan.portable);
    EXPECT_EQ(plan.res, Path("prefix/share/games/tarnox/res"));
}

TEST_F(FoldersTest, APlayerOutsideAResFolderGetsTheDesktopsPerUserFolders) {
    MakeRes("prefix/share/games/tarnox");
    fs::create_directories(root / "xdg");
    // Empty dataHome, stateHome or userDirs stand for a setting that is absent. The last three
    // columns are the expected folders, relative to the scratch root.
    struct Case {
        const char* label;
        std::string dataHome, stateHome, userDirs;
        std::string save, log, screenshots;
    };
    // Saves and screenshots follow the data home, logs the state home. A pictures folder moves the
    // screenshots alone: "$HOME/Pictures" with home at root/home gives home/Pictures/Tarnox.
    // "$HOME/" resolves to the home folder itself, so the screenshots go back under the data home.
    const Case cases[] = {
        {"defaults under home", "", "", "", "home/.local/share/tarnox/save",
         "home/.local/state/tarnox/log", "home/.local/share/tarnox/screenshots"},
        {"variables that name absolute folders", Path("xdg/data"), Path("xdg/state"), "",
         "xdg/data/tarnox/save", "xdg/state/tarnox/log", "xdg/data/tarnox/screenshots"},
        {"relative variables are ignored", "data", "state", "", "home/.local/share/tarnox/save",
         "home/.local/state/tarnox/log", "home/.local/share/tarnox/screenshots"},
        {"a pictures folder", "", "", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
         "home/.local/share/tarnox/save", "home/.local/state/tarnox/log", "home/Pictures/Tarnox"},
        {"an absolute pictures folder", "", "", "# x\nXDG_PICTURES_DIR=\"" + Path("pics") + "\"\n",
         "home/.local/share/tarnox/save", "home/.local/state/tarnox/log", "pics/Tarnox"},
        {"pictures set to home means none", "", "", "XDG_PICTURES_DIR=\"$HOME/\"\n",
         "home/.local/share/tarnox/save", "home/.local/state/tarnox/log",
         "home/.local/share/tarnox/screenshots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the user-dirs.dirs of the previous case, which would otherwise decide the
        // screenshots folder of a case that has none.
        fs::remove_all(root / "home/.config");
        if (!c.userDirs.empty()) {
            fs::create_directories(root / "home/.config");
            std::ofstream(root / "home/.config/user-dirs.dirs") << c.userDirs;
        }
        FolderFacts player = facts;
        player.dataHome = c.dataHome;
        player.stateHome = c.stateHome;
        FolderPlan plan = PlanFolders(FolderOwner::Client, player);
        EXPECT_FALSE(plan.portable);
        EXPECT_EQ(plan.res, Path("prefix/share/games/tarnox/res"));
        EXPECT_EQ(plan.locale, Path("prefix/share/locale"));
        EXPECT_EQ(plan.save, Path(c.save));
        EXPECT_EQ(plan.log, Path(c.log));
        EXPECT_EQ(plan.screenshots, Path(c.screenshots));
        EXPECT_TRUE(plan.error.empty()) << plan.error;
    }
}

TEST_F(FoldersTest, WithoutAnyHomeThePlayersFilesHaveNowhereToGo) {
    MakeRes("prefix/share/games/tarnox");
    facts.home.clear();
    FolderPlan plan = PlanFolders(FolderOwner::Client, facts);
    EXPECT_NE(plan.error.find("HOME"), std::string::npos) << plan.error;
    // Absolute base folders alone are enough.
    facts.dataHome = Path("data");
    // Both are needed: saves are placed under the data home and logs under the state home, and
    // there is no home folder left to supply a default for either.
    facts.stateHome = Path("state");
    EXPECT_TRUE(PlanFolders(FolderOwner::Client, facts).error.empty());
}

TEST_F(FoldersTest, TheServerKeepsItsFilesInAStateFolderOnlyWhenInstalled) {
    // One row describes how the server is started and where its files should go. The members with
    // defaults let the simpler rows stop after folder; runtime, when given, is where the control
    // socket's folder differs from the state folder.
    struct Case {
        const char* label;
        bool installed;
        std::string serviceState, stateHome;
        std::string folder;  // empty: the working folder
        std::string serviceRuntime = "", userRuntime = "";
        std::string runtime = "";       // empty: the state folder
        mode_t userRuntimeMode = 0700;  // of run/user, made for the case
        bool fromService = false;
    };
    // The service manager's values may be lists separated by colons, of which the first entry is
    // used: "lib/tarnox-server:other" gives lib/tarnox-server. A session's runtime folder counts
    // only if it is absolute, exists and has mode 0700; with 0755 the runtime folder falls back to
    // home/.local/state/tarnox-server. When both runtime folders are given, the service manager's
    // wins.
    const Case cases[] = {
        {"a build tree", false, "", "", ""},
        {"installed, run by hand", true, "", "", "home/.local/state/tarnox-server"},
        {"installed, with a state home", true, "", Path("xdg/state"), "xdg/state/tarnox-server"},
        {"run by the service manager", true, Path("lib/tarnox-server") + ":" + Path("other"), "",
         "lib/tarnox-server"},
        {"a session's runtime folder", true, "", "", "home/.local/state/tarnox-server", "",
         Path("run/user"), "run/user/tarnox-server"},
        {"a session's runtime folder others may enter", true, "", "",
         "home/.local/state/tarnox-server", "", Path("run/user"), "", 0755},
        {"a session's runtime folder that is missing", true, "", "",
         "home/.local/state/tarnox-server", "", Path("run/nobody"), ""},
        {"the service manager's runtime folder", true, Path("lib/tarnox-server"), "",
         "lib/tarnox-server", Path("run/tarnox-server") + ":" + Path("other"), Path("run/user"),
         "run/tarnox-server", 0700, true},
        {"relative runtime folders are ignored", true, "", "", "home/.local/state/tarnox-server",
         "run", "run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(root / "prefix/share");
        if (c.installed) MakeRes("prefix/share/games/tarnox");
        FolderFacts server = facts;
        // With this fact set the server would count as installed even without a res/, as the end
        // of this test shows, and the build tree row could not hold. The installed rows are then
        // recognised from the res/ under prefix/share, next to the program's folder.
        server.installedDataFolder.clear();
        server.serviceState = c.serviceState;
        server.stateHome = c.stateHome;
        server.serviceRuntime = c.serviceRuntime;
        server.userRuntime = c.userRuntime;
        fs::create_directories(root / "run/user");
        // Set explicitly for each case, since create_directories leaves an existing folder's mode
        // alone and a new one's depends on the umask. The 0755 of one row would otherwise carry
        // over to the next.
        chmod(Path("run/user").c_str(), c.userRuntimeMode);
        FolderPlan plan = PlanFolders(FolderOwner::Server, server);
        EXPECT_EQ(plan.portable, c.folder.empty());
        EXPECT_EQ(plan.save, c.folder.empty() ? "./save" : Path(c.folder + "/save"));
        EXPECT_EQ(plan.log, c.folder.empty() ? "./log" : Path(c.folder + "/log"));
        // Mirrors the expected fallback: the row's own runtime folder, else its state folder, else
        // "." for the working folder.
        std::string runtime = c.runtime.empty() ? c.folder : c.runtime;
        EXPECT_EQ(plan.runtime, runtime.empty() ? "." : Path(runtime));
        // Only a runtime folder given by the service manager sets this flag; one from the user's
        // session does not.
        EXPECT_EQ(plan.serviceRuntime, c.fromService);
    }
    // The server installed without the game's data (its own package) sits where the install put
    // it: installed all the same.
    fs::remove_all(root / "prefix/share");
    FolderPlan alone = PlanFolders(FolderOwner::Server, facts);
    EXPECT_FALSE(alone.portable);
    EXPECT_EQ(alone.save, Path("home/.local/state/tarnox-server/save"));
    // Its package's text catalogues are in the system's locale folder all the same.
    EXPECT_EQ(alone.locale, Path("prefix/share/locale"));
}

// --help names the folders each program uses, and only those: the server has no assets or
// screenshots, but a control socket.
TEST_F(FoldersTest, TheReportNamesOnlyTheFoldersTheProgramUses) {
    MakeRes("prefix/share/games/tarnox");
    const std::string client =
        FolderReport(PlanFolders(FolderOwner::Client, facts), FolderOwner::Client);
    const std::string server =
        FolderReport(PlanFolders(FolderOwner::Server, facts), FolderOwner::Server);
    struct Case {
        // A reference to one of the two report strings above, which therefore have to outlive the
        // table.
        const std::string& report;
        std::string line;
        bool present;
    };
    // Rows that give a full path end in a newline, so a longer path that merely starts the same
    // does not match. Rows for absent folders hold the label alone, so the label with any path at
    // all would fail them.
    const Case cases[] = {
        {client, "assets: " + Path("prefix/share/games/tarnox/res") + "\n", true},
        {client, "saves: " + Path("home/.local/share/tarnox/save") + "\n", true},
        {client, "screenshots: ", true},
        {client, "control sockets: ", false},
        {server, "saves: " + Path("home/.local/state/tarnox-server/save") + "\n", true},
        {server, "logs: " + Path("home/.local/state/tarnox-server/log") + "\n", true},
        {server, "control sockets: " + Path("home/.local/state/tarnox-server") + "\n", true},
        {server, "assets: ", false},
        {server, "screenshots: ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.report.find(c.line) != std::string::npos, c.present) << c.line << c.report;
    }
}

TEST_F(FoldersTest, PreparedPerUserFoldersAreTheOwnersAloneAndPortableOnesAreLeftToFirstUse) {
    MakeRes("prefix/share/games/tarnox");
    FolderPlan plan = PlanFolders(FolderOwner::Client, facts);
    std::string error;
    ASSERT_TRUE(PrepareFolders(plan, &error)) << error;
    // Two of these are parents that had to be created on the way to the save and log folders; they
    // must be closed to others as well, not just the innermost folders.
    for (const std::string& folder :
         {plan.save, plan.log, Path("home/.local/share/tarnox"), Path("home/.local/state")}) {
        struct stat info {};
        ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
        // The mask drops the file type bits that st_mode also carries and leaves the permissions.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_FALSE(fs::exists(plan.screenshots));

    // A file where a folder must go is refused with the folder named.
    fs::remove_all(root / "home/.local");
    // A plain file now sits where a parent of the save folder has to be, so the folder cannot be
    // created. The error must name the save folder wanted, not just the file in the way.
    std::ofstream(root / "home/.local") << "not a folder";
    EXPECT_FALSE(PrepareFolders(plan, &error));
    EXPECT_NE(error.find(plan.save), std::string::npos) << error;

    MakeRes("work");
    FolderPlan portable = PlanFolders(FolderOwner::Client, facts);
    // home/.local is still a plain file at this point, so success also shows that a portable plan
    // does not depend on the per-user folders.
    ASSERT_TRUE(PrepareFolders(portable, &error));
    EXPECT_FALSE(fs::exists(root / "work/save"));
}
}  // namespace
