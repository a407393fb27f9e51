#include "platform/windows/FileSecurity.h"

#include "platform/windows/SystemError.h"

#include <aclapi.h>
#include <sddl.h>
#include <string>

namespace dbs {

namespace {

// Wine keeps a file's rules as its Unix mode: an execute right of the owner becomes the x bits
// of the owner and of the file's group, and rules set on an existing file make its group's bits
// those of its owner. Under Wine the rules therefore go over without execute rights, which a
// settings file never needs, and only as a new file's first rules: then the mode stays what it
// was.
bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// acl as the new file gets it: under Wine without execute rights.
std::vector<unsigned char> DaclToGive(PACL acl) {
    if (acl == nullptr)
        return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(acl);
    std::vector<unsigned char> copy(bytes, bytes + acl->AclSize);
    if (!UnderWine())
        return copy;
    auto* given = reinterpret_cast<PACL>(copy.data());
    for (DWORD i = 0; i < given->AceCount; ++i) {
        void* entry = nullptr;
        if (::GetAce(given, i, &entry) == 0)
            continue;
        auto* ace = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        if (ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE)
            ace->Mask &= ~DWORD(FILE_EXECUTE | GENERIC_EXECUTE);
    }
    return copy;
}

// Turns on the restore privilege where this user holds it (an administrator, a backup
// operator): only with it may a file be given another user as its owner.
void EnableRestorePrivilege() {
    static const bool once = [] {
        HANDLE token = nullptr;
        if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token) == 0)
            return false;
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        const bool enabled =
            ::LookupPrivilegeValueW(nullptr, L"SeRestorePrivilege",
                                    &privileges.Privileges[0].Luid) != 0 &&
            ::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) != 0 &&
            ::GetLastError() == ERROR_SUCCESS;
        ::CloseHandle(token);
        return enabled;
    }();
    (void)once;
}

// This process's user as a SID text ("S-1-5-21-..."); empty when it cannot be read.
std::wstring UserSidText() {
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token) == 0)
        return {};
    std::vector<unsigned char> buffer(256);
    DWORD size = 0;
    std::wstring text;
    if (::GetTokenInformation(token, TokenUser, buffer.data(), DWORD(buffer.size()), &size) != 0) {
        wchar_t* sid = nullptr;
        if (::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid,
                                     &sid) != 0) {
            text = sid;
            ::LocalFree(sid);
        }
    }
    ::CloseHandle(token);
    return text;
}

} // namespace

AccessRules::~AccessRules() {
    ::LocalFree(read_);
    ::LocalFree(ownerOnly_);
}

int AccessRules::Read(HANDLE from) {
    PACL dacl = nullptr;
    if (const DWORD code = ::GetSecurityInfo(
            from, SE_FILE_OBJECT,
            OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
            &owner_, &group_, &dacl, nullptr, &read_);
        code != ERROR_SUCCESS)
        return SystemErrorOf(code);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    protected_ = ::GetSecurityDescriptorControl(read_, &control, &revision) != 0 &&
                 (control & SE_DACL_PROTECTED) != 0;
    dacl_ = DaclToGive(dacl);
    return 0;
}

SECURITY_ATTRIBUTES* AccessRules::ForNewFile() {
    if (read_ == nullptr ||
        ::InitializeSecurityDescriptor(&forNewFile_, SECURITY_DESCRIPTOR_REVISION) == 0 ||
        ::SetSecurityDescriptorDacl(&forNewFile_, TRUE,
                                    dacl_.empty() ? nullptr : reinterpret_cast<PACL>(dacl_.data()),
                                    FALSE) == 0)
        return nullptr;
    if (protected_)
        (void)::SetSecurityDescriptorControl(&forNewFile_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    attributes_ = {sizeof attributes_, &forNewFile_, FALSE};
    return &attributes_;
}

SECURITY_ATTRIBUTES* AccessRules::ForOwnerOnly() {
    const std::wstring user = UserSidText();
    if (user.empty())
        return nullptr;
    // A protected DACL with one entry: this user, everything.
    const std::wstring rules = L"D:P(A;;FA;;;" + user + L")";
    ::LocalFree(ownerOnly_);
    ownerOnly_ = nullptr;
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.c_str(), SDDL_REVISION_1,
                                                               &ownerOnly_, nullptr) == 0)
        return nullptr;
    attributes_ = {sizeof attributes_, ownerOnly_, FALSE};
    return &attributes_;
}

int AccessRules::GiveTo(HANDLE to) {
    // Under Wine the rules of the new file's first moment are all it gets (see UnderWine).
    if (read_ == nullptr || UnderWine())
        return 0;
    AccessRules now;
    if (const int error = now.Read(to); error != 0)
        return error;
    // Only an administrator may give a file another user's ownership: where this user may not,
    // the file is this user's, with the old file's rules.
    if (owner_ != nullptr && now.owner_ != nullptr && ::EqualSid(owner_, now.owner_) == 0) {
        EnableRestorePrivilege();
        (void)::SetSecurityInfo(to, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, owner_, nullptr,
                                nullptr, nullptr);
    }
    if (group_ != nullptr && now.group_ != nullptr && ::EqualSid(group_, now.group_) == 0)
        (void)::SetSecurityInfo(to, SE_FILE_OBJECT, GROUP_SECURITY_INFORMATION, nullptr, group_,
                                nullptr, nullptr);
    if (now.protected_ == protected_ && now.dacl_ == dacl_)
        return 0;
    const SECURITY_INFORMATION info =
        DACL_SECURITY_INFORMATION |
        (protected_ ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const DWORD code =
        ::SetSecurityInfo(to, SE_FILE_OBJECT, info, nullptr, nullptr,
                          dacl_.empty() ? nullptr : reinterpret_cast<PACL>(dacl_.data()), nullptr);
    return code == ERROR_SUCCESS ? 0 : SystemErrorOf(code);
}

} // namespace dbs
