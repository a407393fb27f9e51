#pragma once
// Reading a file from its start, as it goes. Errors are the system's error codes.

#include <cstddef>
#include <string>

namespace dbs {

class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens the file at path for reading only. 0, or the system's error code.
    [[nodiscard]] int Open(const std::string& path);
    // Reads up to size bytes into buffer; count gets how many, fewer than size only at the end
    // of the file. 0, or the system's error code.
    [[nodiscard]] int Read(char* buffer, std::size_t size, std::size_t& count);
    // Appends everything up to the end of the file to bytes.
    [[nodiscard]] int ReadToEnd(std::string& bytes);
    [[nodiscard]] int Close();

private:
    void* stream_ = nullptr;
};

// The whole file at path into bytes. 0, or the system's error code.
[[nodiscard]] int ReadFileBytes(const std::string& path, std::string& bytes);

} // namespace dbs
