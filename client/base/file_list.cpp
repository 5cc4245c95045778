/*
 * Collects asset paths from a folder tree or a single file into one list, then hands them out in
 * order through a cursor.
 */
#include "client/base/file_list.h"

#include "kit/core/files.h"

namespace {
// Search paths were once built in a 260-byte buffer; folders too long for it list nothing.
constexpr size_t kSearchPathLimit = 258;
}  // namespace

// Without clearFirst the new paths are appended, yet the cursor still goes back to the start, so
// paths already handed out come again; the result counts the whole list.
int FileList::Search(const std::string& path, const std::string& pattern, bool clearFirst) {
    if (clearFirst) paths.clear();
    if (IsFolder(path)) {
        AddFolder(path, pattern);
    } else if (IsFile(path)) {
        paths.push_back(path);
    }
    cursor = 0;
    unread = static_cast<int>(paths.size());
    exhausted = paths.empty();
    return static_cast<int>(paths.size());
}

void FileList::AddFolder(const std::string& folder, const std::string& pattern) {
    if (folder.size() + pattern.size() > kSearchPathLimit) return;
    for (const DirEntry& entry : ListFolder(folder, pattern)) {
        std::string path = folder + "/" + entry.name;
        if (entry.isFolder) {
            AddFolder(path, pattern);
        } else {
            paths.push_back(path);
        }
    }
}

std::string FileList::Next() {
    // After a search that found files, exhausted turns true only on the call past the last path,
    // which returns "".
    if (cursor >= paths.size()) {
        exhausted = true;
        return "";
    }
    --unread;
    return paths[cursor++];
}

std::string FileStem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}
