#include "platform/InputFile.h"

#include "platform/Text.h"
#include "platform/posix/Descriptor.h"
#include "platform/posix/DescriptorIo.h"
#include "platform/posix/FileLock.h"
#include "platform/posix/FileTarget.h"
#include "platform/posix/Leftovers.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>

namespace dbs {

namespace {

FILE* Stream(void* stream) {
    return static_cast<FILE*>(stream);
}

// Opens the file at path for reading into data; lock holds the shared lock on it while data
// is read. A writer of this program that was killed while writing the file in place left a
// copy of the last whole contents: data is then that copy.
int OpenForReading(const std::string& path, Descriptor& lock, Descriptor& data) {
    std::string target;
    if (const int error = ResolveTarget(ToUtf8(path), target); error != 0)
        return error;
    struct stat st {};
    if (const int error = OpenRegular(target, O_RDONLY, lock, st); error != 0)
        return error;
    // A lock that a stuck writer keeps is not waited for beyond the bound: the file is read
    // as it is (its writer replaces it whole, or keeps a copy of its old contents).
    if (LockWithin(lock.get(), LOCK_SH, kReaderLockWait) == 0)
        for (const Leftover& leftover : DeadWritersLeftovers(target)) {
            struct stat copied {};
            if (leftover.kind == LeftoverKind::Copy && leftover.number == st.st_ino &&
                OpenRegular(leftover.path, O_RDONLY | O_NOFOLLOW, data, copied) == 0)
                return 0;
        }
    data.Reset(::dup(lock.get()));
    return data.valid() ? 0 : LastError();
}

} // namespace

InputFile::~InputFile() {
    (void)Close();
}

int InputFile::Open(const std::string& path) {
    (void)Close();
    Descriptor lock;
    Descriptor data;
    if (const int error = OpenForReading(path, lock, data); error != 0)
        return error;
    errno = 0;
    FILE* stream = ::fdopen(data.get(), "rb");
    if (stream == nullptr)
        return LastError();
    (void)data.Release();
    stream_ = stream;
    lock_ = lock.Release();
    return 0;
}

int InputFile::Read(char* buffer, std::size_t size, std::size_t& count) {
    count = 0;
    if (stream_ == nullptr)
        return EBADF;
    errno = 0;
    count = std::fread(buffer, 1, size, Stream(stream_));
    if (count < size && std::ferror(Stream(stream_)))
        return LastError();
    return 0;
}

int InputFile::Close() {
    Descriptor lock(lock_);
    lock_ = -1;
    if (stream_ == nullptr)
        return 0;
    errno = 0;
    const int result = std::fclose(Stream(stream_));
    stream_ = nullptr;
    return result == 0 ? 0 : LastError();
}

int ReadFileBytes(const std::string& path, std::string& bytes) {
    Descriptor lock;
    Descriptor data;
    if (const int error = OpenForReading(path, lock, data); error != 0)
        return error;
    return ReadWhole(data.get(), bytes);
}

} // namespace dbs
