#pragma once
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
// Replaces path with contents through a temporary file and a rename, so a failed write never
// leaves a half-written file behind. Returns false (path untouched) on failure.
bool WriteFileAtomically(const std::string& path, const std::string& contents);
bool ReadWholeFile(const std::string& path, std::string* contents);
