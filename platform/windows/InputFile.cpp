#include "platform/InputFile.h"

#include "platform/windows/FileAccess.h"
#include "platform/windows/FileLock.h"
#include "platform/windows/Leftovers.h"
#include "platform/windows/SystemError.h"
#include "platform/windows/WideText.h"

namespace dbs {

namespace {

// Opens the file at path for reading under the shared lock; a lock that a stuck writer keeps
// is not waited for beyond the bound, since reading cannot fail. A writer of this program that
// was killed while writing the file in place left a copy of the last whole contents: file is
// then that copy.
int OpenForReading(const std::string& path, Handle& file) {
    const std::wstring wide = ToWide(path);
    int error = OpenRegular(wide, GENERIC_READ, file);
    // A file being replaced is back within moments.
    for (int round = 0; error == ENOENT && round < 100 && ReplacementUnderWay(wide); ++round)
        error = OpenRegular(wide, GENERIC_READ, file);
    if (error != 0)
        return error;
    std::uint64_t index = 0;
    if (LockWithin(file.get(), LockKind::Shared, kReaderLockWait) != 0 ||
        !FileIndexOf(file.get(), index))
        return 0;
    const std::wstring copy = DeadWritersCopy(FinalPath(file.get(), wide), index);
    Handle copied;
    if (copy.empty() || OpenRegular(copy, GENERIC_READ, copied) != 0)
        return 0;
    Unlock(file.get());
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
    if (const int error = OpenForReading(path, file); error != 0)
        return error;
    stream_ = file.Release();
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
    if (stream_ == nullptr)
        return 0;
    Unlock(stream_);
    const BOOL closed = ::CloseHandle(stream_);
    stream_ = nullptr;
    return closed != 0 ? 0 : LastSystemError();
}

int ReadFileBytes(const std::string& path, std::string& bytes) {
    Handle file;
    if (const int error = OpenForReading(path, file); error != 0)
        return error;
    const int error = ReadWhole(file.get(), bytes);
    Unlock(file.get());
    return error;
}

} // namespace dbs
