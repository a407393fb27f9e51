/*
 * Takes and releases the lock that guards a target, held on a separate lock file beside it. Take
 * opens that file, lets WaitForLock repeat TryLock until the lock is had or the wait is over, and
 * then checks that the path still names the file it locked; if not, it starts again with the new
 * one. The create flag sets writers apart from readers: a writer makes the lock file and fails
 * without it, while a reader goes on unlocked.
 */
#include "platform/windows/SaveLock.h"

#include "platform/AtomicFile.h"
#include "platform/windows/Leftovers.h"
#include "platform/windows/SystemError.h"

#include <cerrno>

namespace dbs {

namespace {

// Shared with every reader and writer, never with a removal.
constexpr DWORD kLockFileSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

// What a reader or writer of target sees change when another writer finishes a save.
struct FileState {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    bool present = false;
    bool operator==(const FileState& other) const {
        const auto same = [](const FILETIME& a, const FILETIME& b) {
            return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
        };
        // The last access time is left out on purpose: a mere read may change it, and would then
        // pass for a finished save.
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

int OpenLockFile(const std::wstring& path, bool create, Handle& file) {
    file.Reset(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kLockFileSharing, nullptr,
                             create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (file.valid() || ::GetLastError() != ERROR_ACCESS_DENIED)
        return file.valid() ? 0 : LastSystemError();
    // Access denied has two causes. If the lock file does not exist, the folder refuses new files,
    // which gets its own error; if it does exist, only writing to it may be refused, and the
    // read-only open below can still succeed.
    if (create && ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetLastError() == ERROR_FILE_NOT_FOUND)
        return kFolderRefusesNewFiles;
    // A lock file that this user may only read still takes a lock.
    file.Reset(::CreateFileW(path.c_str(), GENERIC_READ, kLockFileSharing, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() ? 0 : LastSystemError();
}

// The 64-bit offset in the two halves that the lock calls expect. Locking and unlocking both use
// it, because an unlock must name exactly the range that was locked.
OVERLAPPED LockPlace() {
    OVERLAPPED place{};
    place.Offset = DWORD(kLockOffset & 0xFFFFFFFFu);
    place.OffsetHigh = DWORD(kLockOffset >> 32);
    return place;
}

LockAttempt TryLock(HANDLE file, LockKind kind) {
    // The call returns at once instead of queueing in the system; the pauses between attempts are
    // WaitForLock's.
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (kind == LockKind::Exclusive)
        flags |= LOCKFILE_EXCLUSIVE_LOCK;
    OVERLAPPED place = LockPlace();
    if (::LockFileEx(file, flags, 0, DWORD(kLockLength), 0, &place) != 0)
        return LockAttempt::Taken;
    switch (::GetLastError()) {
    case ERROR_LOCK_VIOLATION:
    case ERROR_IO_PENDING:
        return LockAttempt::Busy;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return LockAttempt::Unsupported;
    default:
        return LockAttempt::Failed;
    }
}

// Whether path names the file that is open as file.
bool StillNamed(HANDLE file, const std::wstring& path) {
    const Handle named(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION held{};
    BY_HANDLE_FILE_INFORMATION now{};
    // Volume and file index together identify a file. A path that cannot be opened gives false
    // too, so a lock file that has vanished counts as replaced.
    return named.valid() && ::GetFileInformationByHandle(file, &held) != 0 &&
           ::GetFileInformationByHandle(named.get(), &now) != 0 &&
           held.dwVolumeSerialNumber == now.dwVolumeSerialNumber &&
           held.nFileIndexHigh == now.nFileIndexHigh && held.nFileIndexLow == now.nFileIndexLow;
}

} // namespace

// A return of 0 does not prove that the lock is held: it also covers a reader that could not open
// the lock file and a file system without locks. Only held_ tells, and Release goes by it.
int SaveLock::Take(const std::wstring& target, LockKind kind, bool create) {
    Release();
    const std::wstring path = LockFilePath(target);
    for (;;) {
        file_.Reset();
        if (const int error = OpenLockFile(path, create, file_); error != 0)
            return create ? error : 0;
        // Noted before the first attempt, so that a save finished during the wait shows as a
        // change.
        FileState seen = StateOf(target);
        const auto progressed = [&] {
            const FileState now = StateOf(target);
            const bool changed = !(now == seen);
            // The new state becomes the one to compare with, so that one finished save is reported
            // as progress once and not at every later question.
            seen = now;
            return changed;
        };
        DWORD failure = 0;
        const LockAttempt result = WaitForLock(
            [&] {
                const LockAttempt attempt = TryLock(file_.get(), kind);
                // Kept at once, because the system calls made before WaitForLock returns could
                // overwrite the thread's last error.
                failure = attempt == LockAttempt::Failed ? ::GetLastError() : 0;
                return attempt;
            },
            create ? kWriterLockWait : kReaderLockWait, progressed);
        if (result == LockAttempt::Busy)
            return EWOULDBLOCK;
        if (result == LockAttempt::Failed)
            return SystemErrorOf(failure);
        if (result == LockAttempt::Unsupported)
            return 0;
        // Set before the check below, so that Release really unlocks a lock taken on an outdated
        // file.
        held_ = true;
        // Removed and made anew before the lock was had: a lock on the old one keeps no one
        // out.
        if (StillNamed(file_.get(), path))
            return 0;
        Release();
    }
}

void SaveLock::Release() {
    // Without a held lock this does nothing, so it may be called repeatedly. The file stays open;
    // the next Take closes it.
    if (held_) {
        OVERLAPPED place = LockPlace();
        (void)::UnlockFileEx(file_.get(), 0, DWORD(kLockLength), 0, &place);
    }
    held_ = false;
}

} // namespace dbs
