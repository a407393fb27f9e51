#include "platform/AtomicFile.h"

#include "platform/InputFile.h"
#include "platform/windows/FileAccess.h"
#include "platform/windows/FileLock.h"
#include "platform/windows/Leftovers.h"
#include "platform/windows/SystemError.h"
#include "platform/windows/WideText.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <sddl.h>
#include <vector>

// Saving on Windows. The new contents go into a temporary file beside the file, written through
// to disk, and then:
//   - an existing file is replaced by ReplaceFileW, which keeps the old file's ACL, attributes,
//     creation time, short name, object identifier and alternate streams: the file stays what
//     it was to its users, its name and rights included. (A rename over it, MoveFileExW, is
//     refused while a reader has the file open.) Where ReplaceFileW is made of a removal and a
//     rename (Wine), the name is missing for a moment: a reader or writer that finds no file
//     while a temporary file of a running writer lies beside it waits and looks again;
//   - a missing file gets the temporary file's name by MoveFileExW with write-through, which
//     never replaces a file that another writer created meanwhile (that writer's file is then
//     changed in its turn);
//   - a file with several hard links is written in place, since a replacement would part it
//     from its other names, after a whole copy of the old contents has been put on disk beside
//     it; the copy is removed once the new contents are on disk. A copy that a killed writer
//     left behind is the file's contents to the next reader and writer
//     (platform/windows/Leftovers.h).
namespace dbs {

namespace {

// Rounds of "the file was replaced while this writer waited for its lock" before giving up.
// Each round is another writer's finished save, so a crowd saving into one file at once gets
// through; the bound only ends a file that something replaces without end.
constexpr int kMaxLockRounds = 100000;

struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    DWORD links = 0;
    DWORD attributes = 0;
    std::uint64_t index() const { return (std::uint64_t(indexHigh) << 32) | indexLow; }
    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow;
    }
};

bool IdentityOf(HANDLE file, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(file, &info) == 0)
        return false;
    identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
                info.nNumberOfLinks, info.dwFileAttributes};
    return true;
}

// The security identifier of the user this program runs as, in its text form; empty when it
// cannot be read.
std::wstring UserSid() {
    Handle token;
    HANDLE opened = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened) == 0)
        return {};
    token.Reset(opened);
    DWORD size = 0;
    (void)::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || ::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size) == 0)
        return {};
    wchar_t* text = nullptr;
    if (::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text) ==
        0)
        return {};
    std::wstring sid = text;
    ::LocalFree(text);
    return sid;
}

// A security descriptor that lets only this user in, for a new file of OwnerOnly: protected,
// so that nothing of the folder's rights is inherited.
class OwnerOnlySecurity {
public:
    OwnerOnlySecurity() {
        const std::wstring sid = UserSid();
        if (sid.empty())
            return;
        const std::wstring rule = L"D:P(A;;FA;;;" + sid + L")";
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(rule.c_str(), SDDL_REVISION_1,
                                                                   &descriptor_, nullptr) == 0)
            descriptor_ = nullptr;
        attributes_.nLength = sizeof attributes_;
        attributes_.lpSecurityDescriptor = descriptor_;
    }
    ~OwnerOnlySecurity() { ::LocalFree(descriptor_); }
    OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
    OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;
    // Null when the user cannot be told.
    SECURITY_ATTRIBUTES* get() { return descriptor_ != nullptr ? &attributes_ : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

// A new file at path holding bytes, on disk. Removed again when any step fails.
int WriteNewFile(const std::wstring& path, std::string_view bytes, SECURITY_ATTRIBUTES* security) {
    Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, security, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file.valid())
        return LastSystemError();
    int error = WriteAll(file.get(), bytes);
    if (error == 0 && ::FlushFileBuffers(file.get()) == 0)
        error = LastSystemError();
    file.Reset();
    if (error != 0)
        ::DeleteFileW(path.c_str());
    return error;
}

int FlushPath(const std::wstring& path) {
    Handle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return LastSystemError();
    return ::FlushFileBuffers(file.get()) != 0 ? 0 : LastSystemError();
}

// A new name beside target for the new contents.
std::wstring TemporaryPath(const std::wstring& target) {
    static std::atomic<std::uint64_t> counter{0};
    return LeftoverPath(target, LeftoverKind::Temporary, counter++);
}

int CreateByRename(const std::wstring& target, std::string_view bytes, NewFileAccess access) {
    OwnerOnlySecurity ownerOnly;
    SECURITY_ATTRIBUTES* security = nullptr;
    if (access == NewFileAccess::OwnerOnly) {
        // A password file readable by others is never made.
        security = ownerOnly.get();
        if (security == nullptr)
            return EACCES;
    }
    const std::wstring temp = TemporaryPath(target);
    if (const int error = WriteNewFile(temp, bytes, security); error != 0)
        return error;
    if (::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0)
        return 0;
    const int error = LastSystemError();
    ::DeleteFileW(temp.c_str());
    return error;
}

int Replace(const std::wstring& target, std::string_view bytes, const FileIdentity& old) {
    // Until ReplaceFileW gives it the old file's ACL, the new contents are this user's alone.
    OwnerOnlySecurity ownerOnly;
    const std::wstring temp = TemporaryPath(target);
    if (const int error = WriteNewFile(temp, bytes, ownerOnly.get()); error != 0)
        return error;
    if (::ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr) == 0) {
        const int error = LastSystemError();
        ::DeleteFileW(temp.c_str());
        return error;
    }
    // The attributes (hidden, archive, ...) stay those of the old file.
    (void)::SetFileAttributesW(target.c_str(), old.attributes);
    return FlushPath(target);
}

// A whole copy of old beside target, under its final name only once it is on disk.
int MakeRecoveryCopy(const std::wstring& target, std::string_view old, std::uint64_t fileIndex,
                     std::wstring& copy) {
    // A copy of a password file must not be readable by others: this user's alone.
    OwnerOnlySecurity ownerOnly;
    const std::wstring temp = TemporaryPath(target);
    if (const int error = WriteNewFile(temp, old, ownerOnly.get()); error != 0)
        return error;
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

int WriteInPlace(const std::wstring& target, std::string_view old, std::string_view bytes,
                 std::uint64_t fileIndex) {
    std::wstring copy;
    if (const int error = MakeRecoveryCopy(target, old, fileIndex, copy); error != 0)
        return error;
    Handle file;
    int error = OpenRegular(target, GENERIC_WRITE, file);
    if (error == 0)
        error = Overwrite(file.get(), bytes);
    // On a failure the old contents go back; the copy stays when even that fails.
    if (error != 0 && (!file.valid() || Overwrite(file.get(), old) != 0))
        return error;
    ::DeleteFileW(copy.c_str());
    return error;
}

// Whether the file whose lock is held is still the one at target (another writer may have
// replaced it while this one waited); locked gets its identity.
bool StillNamed(HANDLE file, const std::wstring& target, FileIdentity& locked) {
    FileIdentity named;
    Handle now;
    return IdentityOf(file, locked) && OpenRegular(target, GENERIC_READ, now) == 0 &&
           IdentityOf(now.get(), named) && named == locked;
}

// One round: 0 when done, ERROR_RETRY as -1 when the file changed under the lock.
constexpr int kTryAgain = -1;

int UpdateOnce(const std::wstring& path, const FileChange& change, NewFileAccess access) {
    Handle file;
    // The write access checks a read-only file at once: no one may write it, whoever writes.
    int error = OpenRegular(path, GENERIC_READ | GENERIC_WRITE, file);
    if (error == ENOENT && ReplacementUnderWay(path))
        return kTryAgain;
    if (error == ENOENT) {
        const std::string bytes = change(std::string());
        error = CreateByRename(path, bytes, access);
        return error == EEXIST ? kTryAgain : error;
    }
    if (error != 0)
        return error;
    // A save that changes nothing takes no writer's lock: saves of other files' keys and of
    // other sections do not queue behind it.
    if (const int lockError = LockWithin(file.get(), LockKind::Shared, kWriterLockWait);
        lockError != 0)
        return lockError;
    const std::wstring target = FinalPath(file.get(), path);
    FileIdentity locked;
    if (!StillNamed(file.get(), target, locked))
        return kTryAgain;
    if (DeadWritersCopy(target, locked.index()).empty()) {
        std::string current;
        if (const int readError = ReadWhole(file.get(), current); readError != 0)
            return readError;
        if (change(current) == current)
            return 0;
    }
    // Held again as an exclusive lock, the file is read anew.
    Unlock(file.get());
    if (const int lockError = LockWithin(file.get(), LockKind::Exclusive, kWriterLockWait);
        lockError != 0)
        return lockError;
    if (!StillNamed(file.get(), target, locked))
        return kTryAgain;
    // A writer killed while it wrote in place left the whole old contents in a copy.
    std::string current;
    const std::wstring copy = DeadWritersCopy(target, locked.index());
    Handle copied;
    if (!copy.empty() && OpenRegular(copy, GENERIC_READ, copied) == 0) {
        if (const int readError = ReadWhole(copied.get(), current); readError != 0)
            return readError;
        copied.Reset();
    } else if (const int readError = ReadWhole(file.get(), current); readError != 0) {
        return readError;
    }
    const std::string bytes = change(current);
    const int result = locked.links > 1 ? WriteInPlace(target, current, bytes, locked.index())
                                        : Replace(target, bytes, locked);
    if (result == 0)
        RemoveDeadWritersLeftovers(target);
    Unlock(file.get());
    return result;
}

} // namespace

int UpdateFile(const std::string& path, const FileChange& change, NewFileAccess access) {
    const std::wstring wide = ToWide(path);
    for (int round = 0; round < kMaxLockRounds; ++round) {
        const int result = UpdateOnce(wide, change, access);
        if (result != kTryAgain)
            return result;
    }
    return EWOULDBLOCK;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, NewFileAccess access) {
    return UpdateFile(
        path, [bytes](const std::string&) { return std::string(bytes); }, access);
}

int SyncFile(const std::string& path) {
    return FlushPath(ToWide(path));
}

} // namespace dbs
