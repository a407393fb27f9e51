#pragma once
// Opening the settings files on Windows: only regular files, never a device or a pipe.

#include "platform/windows/Handle.h"

#include <cstdint>
#include <string>

namespace dbs {

// Opens the existing file at path with access (GENERIC_READ, ...), sharing it with every other
// reader, writer and renamer. 0, or the error number: ENOENT for a missing file, EISDIR for a
// directory, kNotRegularFile for a device or a pipe.
[[nodiscard]] int OpenRegular(const std::wstring& path, DWORD access, Handle& file);

// The path of the handle's file, a link followed to its target; fallback when it cannot be
// told.
[[nodiscard]] std::wstring FinalPath(HANDLE file, const std::wstring& fallback);

// The file's index on its volume: the same for every name of the file.
[[nodiscard]] bool FileIndexOf(HANDLE file, std::uint64_t& index);

// Reads the whole file from its start into bytes, reserving no more than its size.
[[nodiscard]] int ReadWhole(HANDLE file, std::string& bytes);

// Writes all of bytes at the file's current position.
[[nodiscard]] int WriteAll(HANDLE file, std::string_view bytes);

} // namespace dbs
