#pragma once
// Temporary folders and byte-exact file contents for tests.

#include <QTemporaryDir>
#include <string>

namespace dbs::test {

// A temporary folder, removed with its contents at the end of the test.
class TempFolder {
public:
    TempFolder();
    // The folder's path as a Windows-1250 text (the folder names are ASCII).
    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const;

private:
    QTemporaryDir dir_;
    std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

} // namespace dbs::test
