#include "platform/InputFile.h"

#include "platform/windows/FileAccess.h"
#include "platform/windows/InUseWait.h"
#include "platform/windows/Leftovers.h"
#include "platform/windows/SaveLock.h"
#include "platform/windows/SystemError.h"
#include "platform/windows/WideText.h"

namespace dbs {

namespace {

// Opens the file at path for reading under the shared lock (in lock); a lock that a stuck writer
// keeps is not waited for beyond the bound: the file is read as it is. A writer of this program
// that was killed while writing the file in place left a copy of the last whole contents: file
// is then that copy.
int OpenForReading(const std::string& path, Handle& file, SaveLock& lock) {
    const std::wstring wide = ToWidePath(path);
    std::wstring target;
    {
        // Not kept open while the lock is waited for: a writer cannot rename over an open file.
        Handle named;
        if (const int error = OpenRegular(wide, 0, named); error != 0)
            return error;
        target = FinalPath(named.get(), wide);
    }
    (void)lock.Take(target, LockKind::Shared, false);
    if (const int error = OpenRegular(wide, GENERIC_READ, file); error != 0)
        return error;
    std::uint64_t index = 0;
    if (!FileIndexOf(file.get(), index))
        return 0;
    const std::wstring copy = DeadWritersCopy(target, index);
    Handle copied;
    if (copy.empty() || OpenRegular(copy, GENERIC_READ, copied) != 0)
        return 0;
    file.Reset(copied.Release());
    return 0;
}

} // namespace

InputFile::~InputFile() {
    (void)Close();
}

int InputFile::Open(const std::string& path) {
    (void)Close();
    Handle file;
    SaveLock lock;
    if (const int error = WhileInUse([&] { return OpenForReading(path, file, lock); }); error != 0)
        return error;
    stream_ = file.Release();
    lockFile_ = lock.Detach();
    return 0;
}

int InputFile::Read(char* buffer, std::size_t size, std::size_t& count) {
    count = 0;
    if (stream_ == nullptr)
        return EBADF;
    while (count < size) {
        DWORD part = 0;
        const DWORD wanted = DWORD(std::min<std::size_t>(size - count, 1u << 30));
        if (::ReadFile(stream_, buffer + count, wanted, &part, nullptr) == 0)
            return LastSystemError();
        if (part == 0)
            break;
        count += part;
    }
    return 0;
}

int InputFile::Close() {
    // Closing the lock file's handle lets its lock go.
    Handle lock(lockFile_);
    lockFile_ = nullptr;
    if (stream_ == nullptr)
        return 0;
    const BOOL closed = ::CloseHandle(stream_);
    stream_ = nullptr;
    return closed != 0 ? 0 : LastSystemError();
}

int ReadFileBytes(const std::string& path, std::string& bytes) {
    // A program that holds the file without sharing it, or locks a part of it, is waited for
    // as a write waits for it.
    return WhileInUse(
        [&] {
            Handle file;
            SaveLock lock;
            if (const int error = OpenForReading(path, file, lock); error != 0)
                return error;
            return ReadWhole(file.get(), bytes);
        },
        true);
}

} // namespace dbs
