#pragma once
#include <string>
#include <vector>
// Lists the files of an asset folder (recursively into subfolders whose names match the pattern)
// and hands them out one by one.

class FileList {
  public:
    int Search(const std::string& path, const std::string& pattern, bool clearFirst);
    std::string Next();
    bool Exhausted() const { return exhausted; }
    int Unread() const { return unread; }

  private:
    void AddFolder(const std::string& folder, const std::string& pattern);

    std::vector<std::string> paths;
    size_t cursor = 0;
    int unread = 0;
    bool exhausted = true;
};

// The text after the last "/" of path, cut before its first ".": ./res/chip/dirt01.png -> dirt01.
std::string FileStem(const std::string& path);
