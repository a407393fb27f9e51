#include "platform/windows/FileSecurity.h"

#include "platform/windows/SystemError.h"

#include <aclapi.h>
#include <cstring>

namespace dbs {

namespace {

// A security descriptor that GetSecurityInfo gave, freed with it.
class Descriptor {
public:
    Descriptor() = default;
    ~Descriptor() { ::LocalFree(descriptor_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // Reads what of file's descriptor info asks for. 0, or the Windows error code.
    DWORD Read(HANDLE file, SECURITY_INFORMATION info) {
        return ::GetSecurityInfo(file, SE_FILE_OBJECT, info, &owner_, &group_, &dacl_, nullptr,
                                 &descriptor_);
    }
    [[nodiscard]] PSID owner() const { return owner_; }
    [[nodiscard]] PSID group() const { return group_; }
    [[nodiscard]] PACL dacl() const { return dacl_; }
    [[nodiscard]] bool Protected() const {
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        return ::GetSecurityDescriptorControl(descriptor_, &control, &revision) != 0 &&
               (control & SE_DACL_PROTECTED) != 0;
    }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    PSID owner_ = nullptr;
    PSID group_ = nullptr;
    PACL dacl_ = nullptr;
};

DWORD BytesInUse(PACL acl) {
    ACL_SIZE_INFORMATION size{};
    if (acl == nullptr || ::GetAclInformation(acl, &size, sizeof size, AclSizeInformation) == 0)
        return 0;
    return size.AclBytesInUse;
}

bool SameDacl(const Descriptor& a, const Descriptor& b) {
    if (a.Protected() != b.Protected() || (a.dacl() == nullptr) != (b.dacl() == nullptr))
        return false;
    if (a.dacl() == nullptr)
        return true;
    const DWORD size = BytesInUse(a.dacl());
    return size == BytesInUse(b.dacl()) && std::memcmp(a.dacl(), b.dacl(), size) == 0;
}

} // namespace

int CopyAccess(HANDLE from, HANDLE to) {
    Descriptor old;
    if (const DWORD code = old.Read(from, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                                              DACL_SECURITY_INFORMATION);
        code != ERROR_SUCCESS)
        return SystemErrorOf(code);
    Descriptor now;
    if (const DWORD code = now.Read(to, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                                            DACL_SECURITY_INFORMATION);
        code != ERROR_SUCCESS)
        return SystemErrorOf(code);
    // Only an administrator may give a file another user's ownership: where this user may not,
    // the file is this user's, with the old file's rules.
    if (old.owner() != nullptr && now.owner() != nullptr && !::EqualSid(old.owner(), now.owner()))
        (void)::SetSecurityInfo(to, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, old.owner(),
                                nullptr, nullptr, nullptr);
    if (old.group() != nullptr && now.group() != nullptr && !::EqualSid(old.group(), now.group()))
        (void)::SetSecurityInfo(to, SE_FILE_OBJECT, GROUP_SECURITY_INFORMATION, nullptr,
                                old.group(), nullptr, nullptr);
    if (SameDacl(old, now))
        return 0;
    const SECURITY_INFORMATION dacl =
        DACL_SECURITY_INFORMATION | (old.Protected() ? PROTECTED_DACL_SECURITY_INFORMATION
                                                     : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const DWORD code =
        ::SetSecurityInfo(to, SE_FILE_OBJECT, dacl, nullptr, nullptr, old.dacl(), nullptr);
    return code == ERROR_SUCCESS ? 0 : SystemErrorOf(code);
}

} // namespace dbs
