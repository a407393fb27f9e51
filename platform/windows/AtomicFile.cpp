#include "platform/AtomicFile.h"

#include "platform/windows/FileAccess.h"
#include "platform/windows/FileSecurity.h"
#include "platform/windows/InUseWait.h"
#include "platform/windows/Leftovers.h"
#include "platform/windows/SaveLock.h"
#include "platform/windows/SystemError.h"
#include "platform/windows/WideText.h"

#include <algorithm>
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
// The live file is read with its access rules, never opened for writing while a save runs, so
// that the suite's programs that open it sharing reading only are not refused.
constexpr DWORD kReadAccess = GENERIC_READ | READ_CONTROL;
constexpr DWORD kWriteAccess = GENERIC_READ | GENERIC_WRITE;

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

// Whether a rename over target that was refused as "access denied" was refused because another
// program has it open: a rename over an open file is refused so, like one that this user may
// not make. A file that this user may open for deleting, or that another program holds without
// sharing that, is the first case. Asked only once the save stops waiting: while the probe
// holds the file for deleting, a program of the suite that opens it without sharing that is
// refused.
bool HeldOpen(const std::wstring& target) {
    const Handle probe(
        ::CreateFileW(target.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    return probe.valid() || ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// A new name beside target for the new contents.
std::wstring TemporaryPath(const std::wstring& target) {
    return LeftoverPath(target, LeftoverKind::Temporary, 0);
}

// A new file at path holding bytes, on disk, open as file for its access rules to be set; with
// security (when given) from its first moment. Removed again when any step fails.
int WriteNewFile(const std::wstring& path, std::string_view bytes, Handle& file,
                 SECURITY_ATTRIBUTES* security = nullptr) {
    // WRITE_OWNER to give it the old file's owner and group; a folder whose rules give the
    // maker of a file no right to that still gets the file, with this user as its owner.
    for (const DWORD owner : {DWORD(WRITE_OWNER), DWORD(0)}) {
        file.Reset(::CreateFileW(
            path.c_str(), GENERIC_READ | GENERIC_WRITE | READ_CONTROL | WRITE_DAC | owner, 0,
            security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
        if (file.valid() || ::GetLastError() != ERROR_ACCESS_DENIED)
            break;
    }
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
    if (!(now == written))
        return kSavedButReplaced;
    return read == bytes ? 0 : kSavedButOtherBytes;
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
    DWORD refusal = 0;
    if (error == 0)
        error = WhileInUse([&] {
            if (::MoveFileExW(temp.c_str(), target.c_str(), flags) != 0)
                return 0;
            refusal = ::GetLastError();
            const bool inUse = refusal == ERROR_SHARING_VIOLATION ||
                               refusal == ERROR_LOCK_VIOLATION || refusal == ERROR_ACCESS_DENIED;
            return SystemErrorOf(inUse ? ERROR_SHARING_VIOLATION : refusal);
        });
    if (error == kFileInUse && refusal == ERROR_ACCESS_DENIED && !HeldOpen(target))
        error = SystemErrorOf(ERROR_ACCESS_DENIED);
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

// A whole copy of old beside target, under its final name only once it is on disk. Only this
// user may read it, whatever the folder gives new files, as a copy of a password file must not
// be readable by others; the copy is gone once the write is done.
int MakeRecoveryCopy(const std::wstring& target, std::string_view old, std::uint64_t fileIndex,
                     std::wstring& copy) {
    const std::wstring temp = TemporaryPath(target);
    Handle file;
    AccessRules ownerOnly;
    if (const int error = WriteNewFile(temp, old, file, ownerOnly.ForOwnerOnly()); error != 0)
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

// A file with several links, open as file for reading, written in place: only here is the live
// file opened for writing, since a rename would part it from its other names.
int WriteInPlace(const std::wstring& target, Handle& file, std::string_view old,
                 std::string_view bytes, std::uint64_t fileIndex) {
    file.Reset();
    if (const int error = WhileInUse([&] { return OpenRegular(target, kWriteAccess, file); });
        error != 0)
        return error;
    std::wstring copy;
    if (const int error = MakeRecoveryCopy(target, old, fileIndex, copy); error != 0)
        return error;
    const int error = Overwrite(file.get(), bytes);
    // On a failure the old contents go back; the copy stays when even that fails.
    if (error != 0 && Overwrite(file.get(), old) != 0)
        return error;
    ::DeleteFileW(copy.c_str());
    return error;
}

// The file at target as a writer finds it under the lock: open with access and its contents,
// those of the copy that a writer killed in place left when there is one (fromCopy). A
// read-only file is refused whatever the access. file stays invalid for a missing file.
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
    const std::wstring copy = FoundCopy(target, identity.index);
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
    Handle file;
    FileIdentity identity;
    std::string current;
    bool fromCopy = false;
    // A save that changes nothing is a reader's: it takes no writer's lock, so that saves of
    // other files' keys and of other sections do not queue behind it, and it needs no lock
    // file in a folder where this user may make none. What a stopped writer left is put right
    // only by a write.
    (void)lock.Take(target, LockKind::Shared, false);
    if (const int error = ReadCurrent(target, kReadAccess, file, identity, current, fromCopy);
        error != 0)
        return error;
    if (file.valid() && !fromCopy && !LeftoversFound(target) && change(current) == current)
        return 0;
    file.Reset();
    if (const int error = lock.Take(target, LockKind::Exclusive, true); error != 0)
        return error;
    if (const int error = ReadCurrent(target, kReadAccess, file, identity, current, fromCopy);
        error != 0)
        return error;
    const std::string bytes = change(current);
    int error = 0;
    if (!file.valid())
        error = CreateNew(target, bytes, access.likeFile);
    else if (identity.links > 1)
        error = WriteInPlace(target, file, current, bytes, identity.index);
    else
        error = RenameNewFile(target, bytes, file, &identity, true);
    file.Reset();
    if (error == 0)
        RemoveLeftovers(target);
    return error;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, NewFileAccess access) {
    return UpdateFile(
        path, [bytes](const std::string&) { return std::string(bytes); }, std::move(access));
}

// Every save is on disk when it returns (its new file is written through and flushed before it
// takes the name). Flushing again would need the file open for writing, and would refuse for
// that moment the suite's programs that open it sharing reading only: the file is only looked
// for.
int SyncFile(const std::string& path) {
    Handle file;
    return OpenRegular(ToWidePath(path), 0, file);
}

} // namespace dbs
