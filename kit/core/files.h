#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>
// The file system calls the registries and the save files need.

struct DirEntry {
    std::string name;
    bool isFolder;
};
// Entries of a folder whose names match a wildcard pattern (* and ?), excluding "." and "..",
// in the order the file system reports them. Empty when the folder cannot be read.
std::vector<DirEntry> ListFolder(const std::string& folder, const std::string& pattern);
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
// Creates a folder if missing; true when it exists afterwards.
bool MakeFolder(const std::string& path);
// The same, creating missing parent folders too.
bool MakeFolderPath(const std::string& path);
// Who may read a file that a replacement creates: settings may hold a password hash and stay the
// owner's (0600); media made to be shared (videos) get what the umask allows, 0644 usually.
enum class NewFileAccess { OwnerOnly, ByUmask };
// Replaces path through a temporary file beside it that write fills (given the open descriptor),
// then a flush to the disk, a rename and a flush of the folder, so a failed write never leaves a
// half-written file behind and a finished one survives a crash. A path that is a link (settings
// kept with one's dotfiles) keeps its link: the file it names is replaced, the temporary beside
// that file. The temporary is created new (never through a link or over another file); a new
// file gets the mode access says, a replaced one keeps its mode. Returns false (path untouched)
// when write or any step fails, and reports path to the write failures
// (kit/core/write_failures.h) for the program to show.
bool ReplaceFileAtomically(const std::string& path, const std::function<bool(int)>& write,
                           NewFileAccess access = NewFileAccess::OwnerOnly);
// The same with contents as the whole file.
bool WriteFileAtomically(const std::string& path, const std::string& contents);
// A settings file's save: its folder made when missing, then written atomically; on failure
// "<what> <path>" goes to the error log (and the writer reports it). True when saved.
bool SaveSettingsFile(const std::string& path, const std::string& contents,
                      const std::string& what);
bool ReadWholeFile(const std::string& path, std::string* contents);

// A settings file's size limit: far beyond any file the programs write.
constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;
enum class ReadOutcome { Read, Missing, Refused };
// Reads path whole when it is a regular file (or a link to one) of at most maxBytes. Anything
// else (a FIFO, a device, a folder, a larger file) is refused without blocking, with the reason
// in why; a path that does not exist is Missing.
ReadOutcome ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* contents,
                            std::string* why);
// Reads a settings file with ReadRegularFile and the settings limit; a refused file is reported
// on standard error ("<path> is not read: <reason>").
ReadOutcome ReadSettingsFileOutcome(const std::string& path, std::string* contents);
// The same; true when contents were read.
bool ReadSettingsFile(const std::string& path, std::string* contents);

// Removes the "<name>.tmp<pid>" files a writer killed mid-save left in folder (a running copy's
// own file is left to it). Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder);
