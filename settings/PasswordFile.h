#pragma once
// The password file: the password of the database connection, each character scrambled with a
// key that the file itself carries. All integers are signed 32-bit little-endian, arithmetic
// wraps modulo 2^32; K is the key, N the number of characters, code(c) the Windows-1250 byte:
//
//   offset 0      K
//   offset 4      K + N
//   offset 4 + 4i code(c_i) + i * K, for i = 1 .. N
//
// A failure is the error number alone: the system's error code of the failed call, or
// kPasswordFileShortRead.

#include <cstdint>
#include <string>

namespace dbs {

// The key of a password file written for an empty password, unless the application INI file
// names another ("Klíč hesla"). Every password file carries its key in its first four bytes.
inline constexpr std::int32_t kDefaultPasswordKey = 0x4D2F1A37;

// The error number of a file that ends before the characters its header announces.
inline constexpr int kPasswordFileShortRead = 100;

// Reads the file at path into password and sets key to the file's key when it has one.
// No file at path: the empty password and 0. A file that ends early or cannot be read (also
// one whose existence cannot be told): the characters before the failure, and
// kPasswordFileShortRead or the system's error code.
[[nodiscard]] int ReadPasswordFile(const std::string& path, std::int32_t& key,
                                   std::string& password);

// The bytes of the password file for password with key.
[[nodiscard]] std::string PasswordFileContents(std::int32_t key, const std::string& password);

// Writes the whole file for password with key, replacing the file atomically. A new file gets
// the access of the file accessLike (the database INI file beside it, which the suite's users
// read as well) where it exists, else what its folder gives new files. 0, or the system's
// error code.
[[nodiscard]] int WritePasswordFile(const std::string& path, std::int32_t key,
                                    const std::string& password,
                                    const std::string& accessLike = {});

// What the error window says of a failed read of the password file at path: the error number
// alone, or for a path that names no regular file (a FIFO, a device) a sentence naming it.
[[nodiscard]] std::string PasswordReadFailureText(const std::string& path, int error);

// ReadPasswordFile that shows its failure in the error window and gives the password.
[[nodiscard]] std::string PasswordFileRead(const std::string& path, std::int32_t& key);

// WritePasswordFile that shows its failure in the error window. False when it failed.
[[nodiscard]] bool PasswordFileWrite(const std::string& path, std::int32_t key,
                                     const std::string& password,
                                     const std::string& accessLike = {});

} // namespace dbs
