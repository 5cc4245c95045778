#include "kit/core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/core/error_log.h"
#include "kit/core/write_failures.h"

namespace {
constexpr const char* kTemporaryMark = ".tmp";
// Settings may hold secrets (the server's password hash): only the owner reads a new file.
constexpr mode_t kNewFileMode = 0600;
// As many links as the system itself follows before it gives up (its ELOOP limit).
constexpr int kMaxLinkHops = 40;
// What open() narrows by the umask for a file meant to be shared.
constexpr mode_t kSharedFileMode = 0666;

// The writer's process id in a temporary file's name, or -1 when name is not one.
long TemporaryOwner(const std::string& name) {
    std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return -1;
    std::string digits = name.substr(mark + std::strlen(kTemporaryMark));
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stol(digits);
}

// The file a save of path replaces: a link (settings kept with one's dotfiles elsewhere) is
// followed to the file it names, however many links lead there, so that the link itself stays.
// Empty when the links go round in a circle.
std::string SaveTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code failure;
        const fs::path target = fs::read_symlink(at, failure);
        if (failure) return at.string();  // not a link (or not there yet): the file itself
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return {};
}

// The rename is kept only once the folder holding the new entry reaches the disk too.
bool FlushFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    int descriptor =
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    // A file system that cannot flush a folder (EINVAL) keeps its entries its own way.
    const bool flushed = fsync(descriptor) == 0 || errno == EINVAL;
    close(descriptor);
    return flushed;
}

bool ProcessRunning(long pid) {
    // Our own id on a file at start-up belongs to an earlier process that had it.
    return pid != getpid() && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}
}  // namespace

std::vector<DirEntry> ListFolder(const std::string& folder, const std::string& pattern) {
    std::vector<DirEntry> entries;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return entries;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
        entries.push_back({name, IsFolder(folder + "/" + name)});
    }
    closedir(dir);
    return entries;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool MakeFolder(const std::string& path) {
    if (IsFolder(path)) return true;
    return mkdir(path.c_str(), 0755) == 0 || IsFolder(path);
}

bool MakeFolderPath(const std::string& path) {
    std::error_code failure;
    std::filesystem::create_directories(path, failure);
    return IsFolder(path);
}

namespace {
// The atomic replacement of a file that is not a link.
bool ReplaceTarget(const std::string& path, const std::function<bool(int)>& write,
                   NewFileAccess access) {
    // Named per process: a second copy of a program may be saving the same file.
    std::string temporary = path + kTemporaryMark + std::to_string(getpid());
    struct stat existing {};
    const bool replacing = stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    const mode_t created = access == NewFileAccess::ByUmask ? kSharedFileMode : kNewFileMode;
    // A stale temporary of our id (an earlier process) goes first; O_EXCL then refuses anything
    // that appears in its place, a link included.
    unlink(temporary.c_str());
    int file =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, created);
    if (file < 0) return false;
    bool written = !replacing || fchmod(file, existing.st_mode & 07777) == 0;
    written = written && write(file);
    written = written && fsync(file) == 0;
    written = close(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return FlushFolderOf(path);
}
}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::function<bool(int)>& write,
                           NewFileAccess access) {
    const std::string target = SaveTarget(path);
    if (!target.empty() && ReplaceTarget(target, write, access)) return true;
    ReportWriteFailure(path);
    return false;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents) {
    return ReplaceFileAtomically(path, [&contents](int file) {
        std::size_t done = 0;
        while (done < contents.size()) {
            ssize_t count = ::write(file, contents.data() + done, contents.size() - done);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            done += static_cast<std::size_t>(count);
        }
        return true;
    });
}

bool SaveSettingsFile(const std::string& path, const std::string& contents,
                      const std::string& what) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A folder that cannot be made fails the write, which reports it.
    if (!folder.empty()) MakeFolder(folder);
    if (WriteFileAtomically(path, contents)) return true;
    ErrorLogAdd(what + path);
    return false;
}

bool ReadWholeFile(const std::string& path, std::string* contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *contents = buffer.str();
    return !in.bad();
}

ReadOutcome ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* contents,
                            std::string* why) {
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        *why = std::strerror(errno);
        return ReadOutcome::Refused;
    }
    struct stat info {};
    ReadOutcome outcome = ReadOutcome::Refused;
    if (fstat(file, &info) != 0) {
        *why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        *why = "not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        *why = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // Read at most one byte beyond the limit: a file that grew meanwhile is refused too. The
        // buffer starts at the file's size and grows only if the file does, so a generous limit
        // costs no memory for the small files actually read.
        const std::size_t limit = maxBytes + 1;
        std::string text(std::min(static_cast<std::size_t>(info.st_size) + 1, limit), '\0');
        std::size_t filled = 0;
        while (filled < limit) {
            if (filled == text.size()) text.resize(std::min(text.size() * 2, limit));
            ssize_t count = read(file, text.data() + filled, text.size() - filled);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) break;
            filled += static_cast<std::size_t>(count);
        }
        if (filled > maxBytes) {
            *why = "larger than " + std::to_string(maxBytes) + " bytes";
        } else {
            text.resize(filled);
            *contents = std::move(text);
            outcome = ReadOutcome::Read;
        }
    }
    close(file);
    return outcome;
}

ReadOutcome ReadSettingsFileOutcome(const std::string& path, std::string* contents) {
    std::string why;
    ReadOutcome outcome = ReadRegularFile(path, kMaxSettingsFileBytes, contents, &why);
    if (outcome == ReadOutcome::Refused) ErrorLogAdd(path + " is not read: " + why);
    return outcome;
}

bool ReadSettingsFile(const std::string& path, std::string* contents) {
    return ReadSettingsFileOutcome(path, contents) == ReadOutcome::Read;
}

int RemoveStaleTemporaries(const std::string& folder) {
    int removed = 0;
    for (const DirEntry& entry : ListFolder(folder, std::string("*") + kTemporaryMark + "*")) {
        long owner = TemporaryOwner(entry.name);
        if (entry.isFolder || owner <= 0 || ProcessRunning(owner)) continue;
        if (std::remove((folder + "/" + entry.name).c_str()) == 0) removed += 1;
    }
    return removed;
}
