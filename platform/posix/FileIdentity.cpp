#include "platform/posix/FileIdentity.h"

#include "platform/posix/Descriptor.h"

#include <algorithm>
#include <string>
#include <sys/xattr.h>
#include <vector>

namespace dbs {

namespace {

bool NotPermitted(int error) {
    return error == EPERM || error == EACCES || error == ENOTSUP || error == EROFS;
}

int Mapped(int error) {
    return NotPermitted(error) ? kIdentityNotKept : error;
}

// The names of fd's extended attributes (as many as this user may see).
int AttributeNames(int fd, std::vector<std::string>& names) {
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? 0 : LastError();
        std::string list(std::size_t(size), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got < 0) {
            if (errno == ERANGE) // grew meanwhile
                continue;
            return LastError();
        }
        list.resize(std::size_t(got));
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end == std::string::npos ? list.size() : end + 1;
        }
        return 0;
    }
}

int AttributeValue(int fd, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return LastError();
        value.assign(std::size_t(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(std::size_t(got));
            return 0;
        }
        if (errno != ERANGE)
            return LastError();
    }
}

int CopyAttributes(int from, int to) {
    std::vector<std::string> wanted;
    std::vector<std::string> present;
    if (const int error = AttributeNames(from, wanted); error != 0)
        return error;
    if (const int error = AttributeNames(to, present); error != 0)
        return error;
    // A new file may have been given attributes of its own, such as the default ACL of its
    // folder; kept, they could let in users whom the old file kept out.
    for (const std::string& name : present)
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
            ::fremovexattr(to, name.c_str()) != 0)
            return Mapped(LastError());
    std::string value;
    for (const std::string& name : wanted) {
        if (const int error = AttributeValue(from, name, value); error != 0)
            return Mapped(error);
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return Mapped(LastError());
    }
    return 0;
}

} // namespace

int CopyIdentity(int from, const struct stat& old, int to) {
    struct stat now {};
    if (::fstat(to, &now) != 0)
        return LastError();
    // The owner first: a change of owner clears the set-user-ID bits that fchmod then sets.
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(to, old.st_uid, old.st_gid) != 0)
        return Mapped(LastError());
    if (::fchmod(to, old.st_mode & 07777) != 0)
        return Mapped(LastError());
    // After the mode: setting the ACL sets the group bits to its mask, as the old file has them.
    if (const int error = CopyAttributes(from, to); error != 0)
        return error;
    // The system may quietly drop a set-group-ID bit that this user cannot give.
    if (::fstat(to, &now) != 0)
        return LastError();
    const bool same = now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
                      (now.st_mode & 07777) == (old.st_mode & 07777);
    return same ? 0 : kIdentityNotKept;
}

} // namespace dbs
