#pragma once
// Who may read and write a file on Windows: its security descriptor. A save gives the new file
// the old one's, so that replacing a file never changes who may use it.

#include <vector>
#include <windows.h>

namespace dbs {

// The access rules of a file: its DACL, protected or not, its owner and its group.
class AccessRules {
public:
    AccessRules() = default;
    ~AccessRules();
    AccessRules(const AccessRules&) = delete;
    AccessRules& operator=(const AccessRules&) = delete;

    // Reads the rules of the file open as from (with READ_CONTROL). 0, or the system's error
    // code.
    [[nodiscard]] int Read(HANDLE from);
    // The rules for CreateFileW, so that a new file has them from its first moment.
    [[nodiscard]] SECURITY_ATTRIBUTES* ForNewFile();
    // Gives the rules to the file open as to (with WRITE_DAC, and WRITE_OWNER for the owner and
    // group): the DACL where it differs, and the owner and group where this user may set them
    // (another user as the owner only with the restore privilege, which is turned on for it).
    // 0, or the system's error code.
    [[nodiscard]] int GiveTo(HANDLE to);
    // Rules that let only this user use a new file, whatever the folder gives: for a copy of a
    // password file. nullptr when they cannot be made.
    [[nodiscard]] SECURITY_ATTRIBUTES* ForOwnerOnly();

private:
    PSECURITY_DESCRIPTOR read_ = nullptr;
    PSID owner_ = nullptr;
    PSID group_ = nullptr;
    bool protected_ = false;
    std::vector<unsigned char> dacl_; // empty: none (everyone may do anything)
    SECURITY_DESCRIPTOR forNewFile_{};
    SECURITY_ATTRIBUTES attributes_{};
    PSECURITY_DESCRIPTOR ownerOnly_ = nullptr;
};

} // namespace dbs
