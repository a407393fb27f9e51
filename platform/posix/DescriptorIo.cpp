/*
 * Both functions loop because pwrite and pread may move fewer bytes than asked. Each works at an
 * explicit offset, and a call interrupted by a signal is repeated from the same place.
 */
#include "platform/posix/DescriptorIo.h"

#include "platform/posix/Descriptor.h"

#include <exception>
#include <sys/stat.h>

namespace dbs {

int WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        // No progress and no error: repeating the same call could loop forever.
        if (n == 0)
            return EIO;
        bytes.remove_prefix(std::size_t(n));
        offset += n;
    }
    return 0;
}

int ReadWhole(int fd, std::string& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return LastError();
    try {
        bytes.assign(std::size_t(st.st_size), '\0');
    } catch (const std::exception&) { // a sparse file far larger than memory
        return ENOMEM;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        if (n == 0)
            break; // shrunk meanwhile
        done += std::size_t(n);
    }
    // If a 100-byte file shrank to 60 while being read, done is 60 and the 40 filler zeros are cut
    // off.
    bytes.resize(done);
    return 0;
}

} // namespace dbs
