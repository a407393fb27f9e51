#pragma once
// Opening the settings files on Windows: only regular files, never a device or a pipe.

#include "platform/windows/Handle.h"

#include <string>

namespace dbs {

// Opens the existing file at path with access (GENERIC_READ, ...), sharing it with every other
// reader, writer and renamer. 0, or the error number: ENOENT for a missing file, EISDIR for a
// directory, kNotRegularFile for a device or a pipe.
[[nodiscard]] int OpenRegular(const std::wstring& path, DWORD access, Handle& file);

// Reads the whole file from its start into bytes, reserving no more than its size.
[[nodiscard]] int ReadWhole(HANDLE file, std::string& bytes);

// Writes all of bytes at the file's current position.
[[nodiscard]] int WriteAll(HANDLE file, std::string_view bytes);

} // namespace dbs
