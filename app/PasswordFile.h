#pragma once
// The password file: the password of the database connection, each character scrambled with a
// key that the file itself carries. All integers are signed 32-bit little-endian, arithmetic
// wraps modulo 2^32; K is the key, N the number of characters, code(c) the Windows-1250 byte:
//
//   offset 0      K
//   offset 4      K + N
//   offset 4 + 4i code(c_i) + i * K, for i = 1 .. N
//
// Both routines show their failures in an error window (ShowErrorText) by the error number
// alone: the system's error code of the failed call, or kPasswordFileShortRead.

#include <cstdint>
#include <string>

namespace dbs {

// The key of a password file written for an empty password, unless the application INI file
// names another ("Klíč hesla"). Every password file carries its key in its first four bytes.
inline constexpr std::int32_t kDefaultPasswordKey = 0x4D2F1A37;

// The error number of a file that ends before the characters its header announces.
inline constexpr int kPasswordFileShortRead = 100;

// The password in the file at path; sets Configuration.PasswordKey to the file's key when it
// has one. No file at path: the empty password, no message. A file that ends early: the
// characters before the missing one, after the error window.
[[nodiscard]] std::string PasswordFileRead(const std::string& path);

// Writes the whole file for password with key, replacing the file atomically; a new file is
// readable by its owner only. False, after the error window, when it could not be written.
[[nodiscard]] bool PasswordFileWrite(const std::string& path, std::int32_t key,
                                     const std::string& password);

} // namespace dbs
