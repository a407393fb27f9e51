#include "platform/ServiceImagePath.h"

#include "platform/Paths.h"
#include "platform/windows/ServiceKey.h"
#include "platform/windows/WideText.h"

#include <vector>
#include <windows.h>

namespace dbs {

namespace {

std::string& RootSetting() {
    static std::string root;
    return root;
}

struct ServiceKeyPlace {
    HKEY hive;
    std::wstring key;
};

ServiceKeyPlace ServiceKeyToRead() {
    if (ServiceRootIsMachines())
        return {HKEY_LOCAL_MACHINE, kServiceKey};
    return {HKEY_CURRENT_USER, std::wstring(kTestServiceParentKey) + L"\\" + kServiceKey};
}

} // namespace

void SetServiceRoot(const std::string& root) {
    RootSetting() = root;
}

bool ServiceRootIsMachines() {
    return RootSetting().empty();
}

std::string ServiceUnitName() {
    return "MySQL";
}

// The value as the registry holds it; a REG_EXPAND_SZ value comes with its variables (such as
// %SystemRoot%) expanded, since a path with them names no file.
std::string ServiceImagePath() {
    const ServiceKeyPlace place = ServiceKeyToRead();
    DWORD size = 0;
    // RRF_RT_REG_SZ takes REG_EXPAND_SZ too, expanded.
    constexpr DWORD kFlags = RRF_RT_REG_SZ;
    if (::RegGetValueW(place.hive, place.key.c_str(), L"ImagePath", kFlags, nullptr, nullptr,
                       &size) != ERROR_SUCCESS)
        return {};
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1);
    size = DWORD(buffer.size() * sizeof(wchar_t));
    if (::RegGetValueW(place.hive, place.key.c_str(), L"ImagePath", kFlags, nullptr, buffer.data(),
                       &size) != ERROR_SUCCESS)
        return {};
    // A path that Windows-1250 cannot hold names no file the suite could reach.
    return FromWide(buffer.data()).value_or(std::string());
}

std::string ServiceSystemDirectory() {
    if (!ServiceRootIsMachines())
        return JoinPath(RootSetting(), "Windows");
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT length = ::GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return {};
    return FromWide(std::wstring_view(buffer, length)).value_or(std::string());
}

} // namespace dbs
