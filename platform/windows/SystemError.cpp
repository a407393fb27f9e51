#include "platform/windows/SystemError.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <windows.h>

namespace dbs {

namespace {

struct CodeAndError {
    unsigned long code;
    int error;
};

// Windows error codes and the error numbers they become. The first code of each number is the
// one that stands for it where no code was remembered.
constexpr CodeAndError kErrors[] = {
    {ERROR_SUCCESS, 0},
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_MOD_NOT_FOUND, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_NETWORK_ACCESS_DENIED, EACCES},
    {ERROR_PRIVILEGE_NOT_HELD, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_SHARING_VIOLATION, kFileInUse},
    {ERROR_LOCK_VIOLATION, EWOULDBLOCK},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILE_TOO_LARGE, EFBIG},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_INVALID_NAME, EINVAL},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_BAD_PATHNAME, EINVAL},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    // Only the way back: a directory where a file was wanted.
    {ERROR_DIRECTORY, EISDIR},
};

// The last Windows code this thread turned into an error number, and that number.
struct RememberedError {
    int error = 0;
    unsigned long code = ERROR_SUCCESS;
};
thread_local RememberedError remembered;

} // namespace

int ErrnoOf(unsigned long error) {
    for (const CodeAndError& known : kErrors)
        if (known.code == error)
            return known.error;
    return EIO;
}

int SystemErrorOf(unsigned long code) {
    int error = ErrnoOf(code);
    if (error == 0)
        error = EIO;
    remembered = {error, code};
    return error;
}

int LastSystemError() {
    return SystemErrorOf(::GetLastError());
}

unsigned long WindowsCodeOf(int error) {
    if (error == remembered.error)
        return remembered.code;
    for (const CodeAndError& known : kErrors)
        if (known.error == error)
            return known.code;
    return ERROR_GEN_FAILURE;
}

} // namespace dbs
