/*
 * Gives tests byte-exact files in folders of their own. Text paths from callers pass through
 * NativePath before they reach the standard library, while InodeOf hands the text straight to
 * stat. Reads and writes are binary, so line ends reach the disk as given, and a stamp pairs the
 * inode with the modification time to show a rewrite.
 */
#include "tests/support/Files.h"

#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sys/stat.h>

namespace dbs::test {

std::filesystem::path NativePath(const std::string& path) {
    return std::filesystem::path(ToUtf16(path));
}

TempFolder::TempFolder() {
    std::random_device random;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    EXPECT_FALSE(error) << error.message();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / ("dbsettings-test-" + std::to_string(random()));
        // False without an error means that the name is taken, so the next attempt draws another
        // one; after 100 failures path_ stays empty.
        if (std::filesystem::create_directory(candidate, error)) {
            // The owner's alone, as a temporary folder is made.
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);
            path_ = candidate.string();
            return;
        }
    }
    ADD_FAILURE() << "no temporary folder in " << base.string();
}

TempFolder::~TempFolder() {
    std::error_code error;
    // An empty path_ means that no folder was made. The error_code overload keeps a failed removal
    // from throwing out of the destructor.
    if (!path_.empty())
        std::filesystem::remove_all(NativePath(path_), error);
}

std::string TempFolder::file(const std::string& name) const {
    return JoinPath(path_, name);
}

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder)))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives the names in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

FileStamp StampOf(const std::string& path) {
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(NativePath(path), error);
    EXPECT_FALSE(error) << path;
    return {InodeOf(path), static_cast<long long>(modified.time_since_epoch().count())};
}

} // namespace dbs::test
