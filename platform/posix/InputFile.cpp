#include "platform/InputFile.h"

#include "platform/Text.h"

#include <cerrno>
#include <cstdio>

namespace dbs {

namespace {

int LastError() {
    return errno != 0 ? errno : EIO;
}

FILE* Stream(void* stream) {
    return static_cast<FILE*>(stream);
}

} // namespace

InputFile::~InputFile() {
    (void)Close();
}

int InputFile::Open(const std::string& path) {
    (void)Close();
    errno = 0;
    // "e": the descriptor is not inherited by a program started meanwhile.
    stream_ = std::fopen(ToUtf8(path).c_str(), "rbe");
    return stream_ != nullptr ? 0 : LastError();
}

int InputFile::Read(char* buffer, std::size_t size, std::size_t& count) {
    count = 0;
    if (stream_ == nullptr)
        return EBADF;
    errno = 0;
    count = std::fread(buffer, 1, size, Stream(stream_));
    if (count < size && std::ferror(Stream(stream_)))
        return LastError();
    return 0;
}

int InputFile::ReadToEnd(std::string& bytes) {
    char chunk[65536];
    for (;;) {
        std::size_t count = 0;
        if (const int error = Read(chunk, sizeof chunk, count); error != 0)
            return error;
        bytes.append(chunk, count);
        if (count < sizeof chunk)
            return 0;
    }
}

int InputFile::Close() {
    if (stream_ == nullptr)
        return 0;
    errno = 0;
    const int result = std::fclose(Stream(stream_));
    stream_ = nullptr;
    return result == 0 ? 0 : LastError();
}

int ReadFileBytes(const std::string& path, std::string& bytes) {
    InputFile file;
    if (const int error = file.Open(path); error != 0)
        return error;
    if (const int error = file.ReadToEnd(bytes); error != 0)
        return error;
    return file.Close();
}

} // namespace dbs
