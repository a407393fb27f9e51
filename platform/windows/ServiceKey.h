#pragma once
// Where the Windows lookup of the local server reads the service "MySQL".

namespace dbs {

// The service's key under HKEY_LOCAL_MACHINE, as Windows registers it.
inline constexpr wchar_t kServiceKey[] = L"SYSTEM\\CurrentControlSet\\Services\\MySQL";
// With a root of a test set, the same key under this key of HKEY_CURRENT_USER stands for the
// machine's, so that a test writes it without rights of an administrator and never reads the
// machine's own.
inline constexpr wchar_t kTestServiceParentKey[] = L"Software\\dbsettings-tests";

} // namespace dbs
