#include "settings/PasswordFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/InputFile.h"
#include "settings/ErrorWindow.h"
#include "settings/Workstation.h"

namespace dbs {

namespace {

// 0, kPasswordFileShortRead, or the system's error code.
int ReadInteger(InputFile& file, std::uint32_t& value) {
    unsigned char bytes[4];
    std::size_t count = 0;
    if (const int error = file.Read(reinterpret_cast<char*>(bytes), sizeof bytes, count);
        error != 0)
        return error;
    if (count < sizeof bytes)
        return kPasswordFileShortRead;
    value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
            std::uint32_t(bytes[3]) << 24;
    return 0;
}

void AppendInteger(std::string& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Reads as it goes, so that a header announcing 2^31 - 1 characters costs no more than the
// characters the file really holds.
int ReadPassword(const std::string& path, std::int32_t& fileKey, std::string& password) {
    InputFile file;
    if (const int error = file.Open(path); error != 0)
        // No file, or no folder on its way: no password. Anything else that keeps the file
        // from being read is a failure, never an empty password.
        return error == ENOENT || error == ENOTDIR ? 0 : error;
    std::uint32_t key = 0;
    if (const int error = ReadInteger(file, key); error != 0)
        return error;
    fileKey = static_cast<std::int32_t>(key);
    std::uint32_t total = 0;
    if (const int error = ReadInteger(file, total); error != 0)
        return error;
    const auto count = static_cast<std::int32_t>(total - key); // none when 0 or negative
    for (std::int64_t i = 1; i <= count; ++i) {
        std::uint32_t value = 0;
        if (const int error = ReadInteger(file, value); error != 0)
            return error;
        password.push_back(static_cast<char>((value - std::uint32_t(i) * key) & 0xFF));
    }
    return file.Close();
}

} // namespace

int ReadPasswordFile(const std::string& path, std::int32_t& key, std::string& password) {
    password.clear();
    return ReadPassword(path, key, password);
}

std::string PasswordReadFailureText(const std::string& path, int error) {
    // A FIFO or a device there never gives a password file: said by name, not by a number.
    if (error == kNotRegularFile)
        return "Soubor hesla \""_cp + path +
               "\" není obyčejný soubor (je to roura nebo zařízení)...\rHeslo z něj nelze "
               "načíst."_cp;
    return IntToText(error);
}

std::string PasswordFileRead(const std::string& path, std::int32_t& key) {
    std::string password;
    if (const int error = ReadPasswordFile(path, key, password); error != 0)
        ShowErrorText(PasswordReadFailureText(path, error));
    return password;
}

std::string PasswordFileContents(std::int32_t key, const std::string& password) {
    const auto k = static_cast<std::uint32_t>(key);
    std::string bytes;
    bytes.reserve(8 + 4 * password.size());
    AppendInteger(bytes, k);
    AppendInteger(bytes, std::uint32_t(password.size()) + k);
    for (std::size_t i = 1; i <= password.size(); ++i) {
        const auto code = static_cast<unsigned char>(password[i - 1]);
        AppendInteger(bytes, code + std::uint32_t(i) * k);
    }
    return bytes;
}

int WritePasswordFile(const std::string& path, std::int32_t key, const std::string& password,
                      const std::string& accessLike) {
    return WriteFileAtomically(path, PasswordFileContents(key, password),
                               NewFileAccess{accessLike});
}

bool PasswordFileWrite(const std::string& path, std::int32_t key, const std::string& password,
                       const std::string& accessLike) {
    if (const int error = WritePasswordFile(path, key, password, accessLike); error != 0) {
        ShowErrorText(IntToText(error));
        return false;
    }
    return true;
}

} // namespace dbs
