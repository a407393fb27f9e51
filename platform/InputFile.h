#pragma once
// Reading the settings files. Only a regular file is read (a FIFO or a device at the path is
// refused without blocking), under the shared lock that keeps out a writer of this program
// (platform/SaveLockProtocol.h), and never more than the file's size. Errors are the system's error
// codes.

#include <cerrno>
#include <cstddef>
#include <string>

namespace dbs {

// The error code of a path that names something other than a regular file or a directory: a
// FIFO, a device, a socket.
inline constexpr int kNotRegularFile = EINVAL;

class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens the file at path for reading only. 0, or the system's error code: EISDIR for a
    // directory, kNotRegularFile for any other entry that is no regular file.
    [[nodiscard]] int Open(const std::string& path);
    // Reads up to size bytes into buffer; count gets how many, fewer than size only at the end
    // of the file. 0, or the system's error code.
    [[nodiscard]] int Read(char* buffer, std::size_t size, std::size_t& count);
    [[nodiscard]] int Close();

private:
    void* stream_ = nullptr;
    int lock_ = -1;            // Linux: the lock file's descriptor, its lock held
    void* lockFile_ = nullptr; // Windows: the lock file's handle, its lock held
};

// The whole file at path into bytes, as InputFile::Open opens it. 0, or the system's error
// code.
[[nodiscard]] int ReadFileBytes(const std::string& path, std::string& bytes);

} // namespace dbs
