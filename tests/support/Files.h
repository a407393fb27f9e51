#pragma once
// Temporary folders and byte-exact file contents for tests.

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace dbs::test {

// The file system's name for a Windows-1250 path.
std::filesystem::path NativePath(const std::string& path);

// A temporary folder, removed with its contents at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The folder's path as a Windows-1250 text (the folder names are ASCII).
    const std::string& path() const { return path_; }
    // path(), the native separator, name.
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The names in folder, sorted.
std::vector<std::string> Entries(const std::string& folder);
// The inode of the file at path: the same one after a write in place, a new one after a rename.
ino_t InodeOf(const std::string& path);

// What any write of a file changes, also one of the same bytes: its inode (a replacement) and
// its modification time, in the file system's own steps.
struct FileStamp {
    ino_t inode = 0;
    long long modified = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

} // namespace dbs::test
