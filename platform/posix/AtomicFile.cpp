#include "platform/AtomicFile.h"

#include "platform/Text.h"
#include "platform/posix/Descriptor.h"
#include "platform/posix/DescriptorIo.h"
#include "platform/posix/FileIdentity.h"
#include "platform/posix/FileSizeSignal.h"
#include "platform/posix/FileTarget.h"
#include "platform/posix/Leftovers.h"
#include "platform/posix/SaveLock.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace dbs {

namespace {

// A refusal for which writing in place is the way out.
bool RefusedByPermissions(int error) {
    return error == kIdentityNotKept || error == EACCES || error == EPERM;
}

// Opens the existing target for the read-change-write; file stays invalid when it is missing.
int OpenExisting(const std::string& target, Descriptor& file, struct stat& st) {
    const int error = OpenRegular(target, O_RDWR, file, st);
    if (error == ENOENT)
        return 0;
    if (error != 0)
        return error;
    // A file that no one may write is read-only, as the Windows attribute makes it, also for
    // root.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

// The whole of bytes as the file's contents, on disk.
int Overwrite(int fd, std::string_view bytes) {
    if (const int error = WriteAllAt(fd, bytes, 0); error != 0)
        return error;
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        return LastError();
    return 0;
}

int Unlink(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : LastError();
}

// Fills the new file temp (at tempPath) with bytes, puts it on disk and renames it to path;
// removes it when any step fails.
int FillAndRename(Descriptor& temp, const std::string& tempPath, std::string_view bytes,
                  const std::string& path) {
    int error = WriteAllAt(temp.get(), bytes, 0);
    if (error == 0 && ::fsync(temp.get()) != 0)
        error = LastError();
    if (error == 0)
        error = temp.Close();
    if (error == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0)
        error = LastError();
    if (error != 0)
        (void)Unlink(tempPath);
    return error;
}

// A new temporary file of mode beside target with bytes, renamed over target; prepare (when
// given) first gives the temporary file what it must have besides its bytes.
int ReplaceByRename(const std::string& target, std::string_view bytes, mode_t mode,
                    const std::function<int(int temp)>& prepare = {}) {
    Descriptor temp;
    std::string tempPath;
    if (const int error = CreateTemporary(BesidePlace(target), mode, temp, tempPath); error != 0)
        return error;
    if (prepare)
        if (const int error = prepare(temp.get()); error != 0) {
            (void)Unlink(tempPath);
            return error;
        }
    if (const int error = FillAndRename(temp, tempPath, bytes, target); error != 0)
        return error;
    // The rename itself is on disk only when the directory is.
    return SyncDirectory(DirectoryOf(target));
}

// Gives the new file `to` the group and the read and write bits of the file whose fstat is like,
// so that whoever may read that file may read this one. A group that this user may not give
// stays the one the folder gave.
int GiveAccessOf(const struct stat& like, int to) {
    if (::fchown(to, uid_t(-1), like.st_gid) != 0 && errno != EPERM)
        return LastError();
    return ::fchmod(to, like.st_mode & 0666) == 0 ? 0 : LastError();
}

// A new file at target holding bytes, with the access of the regular file likeFile where there
// is one, else an ordinary file as the umask makes it.
int CreateNewFile(const std::string& target, std::string_view bytes, const std::string& likeFile) {
    struct stat like {};
    if (likeFile.empty() || ::stat(ToUtf8(likeFile).c_str(), &like) != 0 || !S_ISREG(like.st_mode))
        return ReplaceByRename(target, bytes, 0666);
    return ReplaceByRename(target, bytes, 0600,
                           [&like](int temp) { return GiveAccessOf(like, temp); });
}

// The copy of the old contents that a write in place makes first, on disk with its name. It
// is written under a temporary name and renamed: a copy's name always holds a whole copy.
int MakeRecoveryCopy(const std::string& target, const struct stat& st, std::string_view old,
                     std::string& copyPath) {
    LeftoverPlace place = BesidePlace(target);
    Descriptor copy;
    std::string tempPath;
    int error = CreateTemporary(place, 0600, copy, tempPath);
    if (error == EACCES || error == EPERM) { // the folder may not be written
        place = StatePlace(target);
        error = CreateTemporary(place, 0600, copy, tempPath);
    }
    if (error != 0)
        return error;
    copyPath = LeftoverPath(place, LeftoverKind::Copy, st.st_ino);
    if (error = FillAndRename(copy, tempPath, old, copyPath); error != 0)
        return error;
    if (error = SyncDirectory(place.folder); error != 0)
        (void)Unlink(copyPath);
    return error;
}

int WriteInPlace(const std::string& target, int fd, const struct stat& st, std::string_view old,
                 std::string_view bytes) {
    std::string copyPath;
    if (const int error = MakeRecoveryCopy(target, st, old, copyPath); error != 0)
        return error;
    const int error = Overwrite(fd, bytes);
    // A failed write puts the old contents back; should that fail too, the copy stays for the
    // next reader and writer.
    if (error != 0 && Overwrite(fd, old) != 0)
        return error;
    if (const int removed = Unlink(copyPath); removed != 0)
        return error != 0 ? error : removed;
    // A copy that came back after a crash would be taken for the file's contents.
    const int synced = SyncDirectory(DirectoryOf(copyPath));
    return error != 0 ? error : synced;
}

// Removes what killed writers left, once the file is whole and on disk again. A copy that
// stayed would be taken for the file's contents: failing to remove one fails the save.
int RemoveLeftovers(const std::vector<Leftover>& leftovers) {
    std::vector<std::string> folders;
    for (const Leftover& leftover : leftovers) {
        const int error = Unlink(leftover.path);
        if (leftover.kind == LeftoverKind::Copy && error != 0 && error != ENOENT)
            return error;
        if (leftover.kind == LeftoverKind::Copy)
            folders.push_back(DirectoryOf(leftover.path));
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders)
        if (const int error = SyncDirectory(folder); error != 0)
            return error;
    return 0;
}

// Whether change gives the file the bytes it has, read as a reader reads it: then nothing is
// written, and the file keeps its inode and times. What a killed writer left is put right
// only by a write.
int LeavesAsItIs(const std::string& target, int fd, const FileChange& change, bool& same) {
    same = false;
    if (!FoundLeftovers(target).empty())
        return 0;
    std::string current;
    if (const int error = ReadWhole(fd, current); error != 0)
        return error;
    same = change(current) == current;
    return 0;
}

// What a writer does when its lock file was removed while it held it: another writer may have
// made a new one and saved meanwhile, so it takes the new lock and reads again.
constexpr int kLockLost = -1;
// Rounds of that before giving up: only something that removes lock files without end needs it.
constexpr int kMaxLockRounds = 100;

// The read-change-write of an existing file whose exclusive lock this writer holds in lock.
int Rewrite(const std::string& target, int fd, const struct stat& st, const FileChange& change,
            const SaveLock& lock) {
    const std::vector<Leftover> leftovers = FoundLeftovers(target);
    const auto copy = std::find_if(leftovers.begin(), leftovers.end(), [&](const Leftover& l) {
        return l.kind == LeftoverKind::Copy && l.number == st.st_ino;
    });
    std::string current;
    Descriptor copied;
    struct stat copiedStat {};
    // A copy that this user may not read leaves the file as it is.
    const bool fromCopy = copy != leftovers.end() &&
                          OpenRegular(copy->path, O_RDONLY | O_NOFOLLOW, copied, copiedStat) == 0;
    int error = ReadWhole(fromCopy ? copied.get() : fd, current);
    if (error != 0)
        return error;
    const std::string bytes = change(current);
    // Nothing can keep the lock file from being removed on Linux: once it was, the bytes read
    // may miss another writer's save.
    if (!lock.StillNamed())
        return kLockLost;

    // A rename would give the other names of the file the old contents.
    error = st.st_nlink == 1 ? ReplaceByRename(target, bytes, 0600,
                                               [&](int temp) { return CopyIdentity(fd, st, temp); })
                             : kIdentityNotKept;
    if (RefusedByPermissions(error))
        error = WriteInPlace(target, fd, st, current, bytes);
    if (error != 0)
        return error;
    return RemoveLeftovers(leftovers);
}

} // namespace

int UpdateFile(const std::string& path, const FileChange& change, NewFileAccess access) {
    if (path.empty())
        return ENOENT;
    std::string target;
    if (const int error = ResolveTarget(ToUtf8(path), target); error != 0)
        return error;
    const FileSizeSignalBlock fileSizeSignal;
    {
        // A save that changes nothing is a reader's: it takes no writer's lock, so that saves
        // of other files' keys and of other sections do not queue behind it, and it needs no
        // lock file in a folder where this user may make none.
        SaveLock lock;
        (void)lock.Take(target, LockKind::Shared, false);
        Descriptor file;
        struct stat st {};
        if (const int error = OpenExisting(target, file, st); error != 0)
            return error;
        bool same = false;
        if (file.valid())
            if (const int error = LeavesAsItIs(target, file.get(), change, same);
                error != 0 || same)
                return error;
    }
    for (int round = 0; round < kMaxLockRounds; ++round) {
        SaveLock lock;
        if (const int error = lock.Take(target, LockKind::Exclusive, true); error != 0)
            return error;
        Descriptor file;
        struct stat st {};
        if (const int error = OpenExisting(target, file, st); error != 0)
            return error;
        if (!file.valid()) {
            const std::string bytes = change(std::string());
            if (!lock.StillNamed())
                continue;
            return CreateNewFile(target, bytes, access.likeFile);
        }
        if (const int error = Rewrite(target, file.get(), st, change, lock); error != kLockLost)
            return error;
    }
    return EWOULDBLOCK;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, NewFileAccess access) {
    return UpdateFile(
        path, [&](const std::string&) { return std::string(bytes); }, access);
}

int SyncFile(const std::string& path) {
    std::string target;
    if (const int error = ResolveTarget(ToUtf8(path), target); error != 0)
        return error;
    Descriptor file;
    struct stat st {};
    if (const int error = OpenRegular(target, O_RDONLY, file, st); error != 0)
        return error;
    if (::fsync(file.get()) != 0)
        return LastError();
    if (const int error = file.Close(); error != 0)
        return error;
    return SyncDirectory(DirectoryOf(target));
}

} // namespace dbs
