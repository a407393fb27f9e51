#include "platform/AtomicFile.h"

#include "platform/windows/FileAccess.h"
#include "platform/windows/FileLock.h"
#include "platform/windows/FileSecurity.h"
#include "platform/windows/InUseWait.h"
#include "platform/windows/Leftovers.h"
#include "platform/windows/SaveLock.h"
#include "platform/windows/SystemError.h"
#include "platform/windows/WideText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

// Saving on Windows. Under the file's lock (platform/windows/SaveLock.h) a writer reads the file,
// puts the new contents into a temporary file beside it, written through to disk and carrying
// the old file's access rules (its ACL, owner and group), attributes and creation time, and
// renames it over the file with MoveFileExW. That rename replaces the directory entry in one
// step, on NTFS and over SMB alike: a reader of the name always finds the old or the new file,
// and a writer killed at any moment leaves one of them whole. (ReplaceFileW, which keeps the
// same things, is made of a removal and a rename under Wine and, by its errors 1176 and 1177,
// on Windows too: there the name was missing for a moment, and a failure between left the new
// contents only in the temporary file.) Then:
//   - a missing file gets the temporary file's name the same way, with the access rules of the
//     file that the caller names, else those that the folder gives new files;
//   - a file with several hard links is written in place, since a rename would part it from
//     its other names, after a whole copy of the old contents has been put on disk beside it;
//     the copy is removed once the new contents are on disk. A copy that a killed writer left
//     behind is the file's contents to the next reader and writer
//     (platform/windows/Leftovers.h);
//   - a file that another program holds open against writing or replacing is asked for again
//     for a few seconds (kInUseWait) before the save fails with kFileInUse.
namespace dbs {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct FileIdentity {
    DWORD volume = 0;
    std::uint64_t index = 0;
    DWORD links = 0;
    DWORD attributes = 0;
    FILETIME created{};
    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && index == other.index;
    }
};

bool IdentityOf(HANDLE file, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(file, &info) == 0)
        return false;
    identity = {info.dwVolumeSerialNumber,
                (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                info.nNumberOfLinks, info.dwFileAttributes, info.ftCreationTime};
    return true;
}

// Whether the rename over target was refused because another program has it open: a rename
// over an open file is refused as "access denied", like one that this user may not make. A
// file that this user may open for deleting, or that another program holds without sharing
// that, is the first case.
bool HeldOpen(DWORD code, const std::wstring& target) {
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION)
        return true;
    if (code != ERROR_ACCESS_DENIED)
        return false;
    const Handle probe(
        ::CreateFileW(target.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    return probe.valid() || ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// A new name beside target for the new contents.
std::wstring TemporaryPath(const std::wstring& target) {
    static std::atomic<std::uint64_t> counter{0};
    return LeftoverPath(target, LeftoverKind::Temporary, counter++);
}

// A new file at path holding bytes, on disk, open as file for its access rules to be set; with
// security (when given) from its first moment. Removed again when any step fails.
int WriteNewFile(const std::wstring& path, std::string_view bytes, Handle& file,
                 SECURITY_ATTRIBUTES* security = nullptr) {
    file.Reset(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | READ_CONTROL | WRITE_DAC,
                             0, security, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file.valid())
        return LastSystemError();
    int error = WriteAll(file.get(), bytes);
    if (error == 0 && ::FlushFileBuffers(file.get()) == 0)
        error = LastSystemError();
    if (error != 0) {
        file.Reset();
        ::DeleteFileW(path.c_str());
    }
    return error;
}

// What the new file must have besides its bytes before it takes the name: the access rules
// (when read), the attributes and creation time of old (when given).
int Prepare(HANDLE temp, AccessRules& rules, const FileIdentity* old) {
    if (const int error = rules.GiveTo(temp); error != 0)
        return error;
    if (old == nullptr)
        return 0;
    FILE_BASIC_INFO basic{};
    basic.CreationTime.LowPart = old->created.dwLowDateTime;
    basic.CreationTime.HighPart = LONG(old->created.dwHighDateTime);
    basic.FileAttributes = old->attributes != 0 ? old->attributes : FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(temp, FileBasicInfo, &basic, sizeof basic) != 0
               ? 0
               : LastSystemError();
}

// Whether target is the file written as written: this writer's file with these bytes.
int Verify(const std::wstring& target, const FileIdentity& written, std::string_view bytes) {
    Handle file;
    if (const int error = OpenRegular(target, GENERIC_READ, file); error != 0)
        return error;
    FileIdentity now;
    std::string read;
    if (!IdentityOf(file.get(), now))
        return LastSystemError();
    if (const int error = ReadWhole(file.get(), read); error != 0)
        return error;
    return now == written && read == bytes ? 0 : EIO;
}

// A temporary file with bytes, prepared, renamed to target (over the file that is there, when
// replace). like is closed before the rename: a file that is open, even by this writer, is not
// renamed over. The temporary file is gone afterwards, whatever happened.
int RenameNewFile(const std::wstring& target, std::string_view bytes, Handle& like,
                  const FileIdentity* old, bool replace) {
    AccessRules rules;
    if (like.valid())
        if (const int error = rules.Read(like.get()); error != 0)
            return error;
    const std::wstring temp = TemporaryPath(target);
    Handle file;
    if (const int error = WriteNewFile(temp, bytes, file, rules.ForNewFile()); error != 0)
        return error;
    FileIdentity written;
    int error = Prepare(file.get(), rules, old);
    if (error == 0 && !IdentityOf(file.get(), written))
        error = LastSystemError();
    file.Reset();
    like.Reset();
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (error == 0)
        error = WhileInUse([&] {
            if (::MoveFileExW(temp.c_str(), target.c_str(), flags) != 0)
                return 0;
            const DWORD code = ::GetLastError();
            return SystemErrorOf(HeldOpen(code, target) ? ERROR_SHARING_VIOLATION : code);
        });
    if (error != 0) {
        ::DeleteFileW(temp.c_str());
        return error;
    }
    return Verify(target, written, bytes);
}

// A missing file, with the access rules of the file likeFile where there is one.
int CreateNew(const std::wstring& target, std::string_view bytes, const std::string& likeFile) {
    Handle like;
    if (!likeFile.empty())
        like.Reset(::CreateFileW(ToWidePath(likeFile).c_str(), READ_CONTROL, kShareAll, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return RenameNewFile(target, bytes, like, nullptr, false);
}

// A whole copy of old beside target, under its final name only once it is on disk. It is this
// user's, as a copy of a password file must not be readable by others: the folder's rules
// apply, and the copy is gone once the write is done.
int MakeRecoveryCopy(const std::wstring& target, std::string_view old, std::uint64_t fileIndex,
                     std::wstring& copy) {
    const std::wstring temp = TemporaryPath(target);
    Handle file;
    if (const int error = WriteNewFile(temp, old, file); error != 0)
        return error;
    file.Reset();
    copy = LeftoverPath(target, LeftoverKind::Copy, fileIndex);
    if (::MoveFileExW(temp.c_str(), copy.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
        return 0;
    const int error = LastSystemError();
    ::DeleteFileW(temp.c_str());
    return error;
}

int Overwrite(HANDLE file, std::string_view bytes) {
    LARGE_INTEGER start{};
    if (::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) == 0)
        return LastSystemError();
    if (const int error = WriteAll(file, bytes); error != 0)
        return error;
    if (::SetEndOfFile(file) == 0 || ::FlushFileBuffers(file) == 0)
        return LastSystemError();
    return 0;
}

int WriteInPlace(const std::wstring& target, HANDLE file, std::string_view old,
                 std::string_view bytes, std::uint64_t fileIndex) {
    std::wstring copy;
    if (const int error = MakeRecoveryCopy(target, old, fileIndex, copy); error != 0)
        return error;
    const int error = Overwrite(file, bytes);
    // On a failure the old contents go back; the copy stays when even that fails.
    if (error != 0 && Overwrite(file, old) != 0)
        return error;
    ::DeleteFileW(copy.c_str());
    return error;
}

// The file at target as a writer finds it under the lock: open with access (a writer's write
// access refuses a file that this user may not write at once) and its contents, those of the
// copy that a writer killed in place left when there is one (fromCopy). A read-only file is
// refused whatever the access. file stays invalid for a missing file.
int ReadCurrent(const std::wstring& target, DWORD access, Handle& file, FileIdentity& identity,
                std::string& current, bool& fromCopy) {
    current.clear();
    fromCopy = false;
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return SystemErrorOf(ERROR_ACCESS_DENIED);
    int error = WhileInUse([&] { return OpenRegular(target, access, file); });
    if (error == ENOENT)
        return 0;
    if (error != 0)
        return error;
    if (!IdentityOf(file.get(), identity))
        return LastSystemError();
    const std::wstring copy = DeadWritersCopy(target, identity.index);
    Handle copied;
    fromCopy = !copy.empty() && OpenRegular(copy, GENERIC_READ, copied) == 0;
    return ReadWhole(fromCopy ? copied.get() : file.get(), current);
}

// The path that a save writes: a link's target, where the file exists.
std::wstring SaveTarget(const std::wstring& path) {
    Handle file;
    if (OpenRegular(path, 0, file) != 0)
        return path;
    return FinalPath(file.get(), path);
}

} // namespace

int UpdateFile(const std::string& path, const FileChange& change, NewFileAccess access) {
    if (path.empty())
        return ENOENT;
    const std::wstring target = SaveTarget(ToWidePath(path));
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EISDIR;
    SaveLock lock;
    // A save that changes nothing takes no writer's lock: saves of other files' keys and of
    // other sections do not queue behind it. What a killed writer left is put right only by a
    // write.
    if (const int error = lock.Take(target, LockKind::Shared, true); error != 0)
        return error;
    Handle file;
    FileIdentity identity;
    std::string current;
    bool fromCopy = false;
    if (const int error = ReadCurrent(target, GENERIC_READ, file, identity, current, fromCopy);
        error != 0)
        return error;
    if (file.valid() && !fromCopy && change(current) == current)
        return 0;
    file.Reset();
    if (const int error = lock.Take(target, LockKind::Exclusive, true); error != 0)
        return error;
    if (const int error = ReadCurrent(target, GENERIC_READ | GENERIC_WRITE | READ_CONTROL, file,
                                      identity, current, fromCopy);
        error != 0)
        return error;
    const std::string bytes = change(current);
    int error = 0;
    if (!file.valid())
        error = CreateNew(target, bytes, access.likeFile);
    else if (identity.links > 1)
        error = WriteInPlace(target, file.get(), current, bytes, identity.index);
    else
        error = RenameNewFile(target, bytes, file, &identity, true);
    file.Reset();
    if (error == 0)
        RemoveDeadWritersLeftovers(target);
    return error;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, NewFileAccess access) {
    return UpdateFile(
        path, [bytes](const std::string&) { return std::string(bytes); }, std::move(access));
}

int SyncFile(const std::string& path) {
    Handle file(::CreateFileW(ToWidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return LastSystemError();
    return ::FlushFileBuffers(file.get()) != 0 ? 0 : LastSystemError();
}

} // namespace dbs
