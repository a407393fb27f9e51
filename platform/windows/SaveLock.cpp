#include "platform/windows/SaveLock.h"

#include "platform/windows/Leftovers.h"
#include "platform/windows/SystemError.h"

#include <cerrno>

namespace dbs {

namespace {

// What a reader or writer of target sees change when another writer finishes a save.
struct FileState {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    bool present = false;
    bool operator==(const FileState& other) const {
        const auto same = [](const FILETIME& a, const FILETIME& b) {
            return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
        };
        return present == other.present && same(data.ftCreationTime, other.data.ftCreationTime) &&
               same(data.ftLastWriteTime, other.data.ftLastWriteTime) &&
               data.nFileSizeLow == other.data.nFileSizeLow &&
               data.nFileSizeHigh == other.data.nFileSizeHigh;
    }
};

FileState StateOf(const std::wstring& target) {
    FileState state;
    state.present = ::GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &state.data) != 0;
    return state;
}

int OpenLockFile(const std::wstring& target, bool create, Handle& file) {
    const std::wstring path = LockFilePath(target);
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    file.Reset(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                             create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_HIDDEN, nullptr));
    // A lock file that this user may only read still takes a lock.
    if (!file.valid() && ::GetLastError() == ERROR_ACCESS_DENIED)
        file.Reset(::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() ? 0 : LastSystemError();
}

} // namespace

int SaveLock::Take(const std::wstring& target, LockKind kind, bool writer) {
    Release();
    if (!file_.valid())
        if (const int error = OpenLockFile(target, writer, file_); error != 0)
            return writer ? error : 0;
    FileState seen = StateOf(target);
    const auto progressed = [&] {
        const FileState now = StateOf(target);
        const bool changed = !(now == seen);
        seen = now;
        return changed;
    };
    const int error =
        LockWithin(file_.get(), kind, writer ? kWriterLockWait : kReaderLockWait, progressed);
    held_ = error == 0;
    return error;
}

void SaveLock::Release() {
    if (held_)
        Unlock(file_.get());
    held_ = false;
}

} // namespace dbs
