#include "ui/GuideBrowser.h"

#include "ui/win32/glue/ToolkitText.h"

#include <windows.h>

#include <shellapi.h>
#include <shlwapi.h>

namespace dbs {

namespace {

// The longest address that Windows' URL functions take (INTERNET_MAX_URL_LENGTH of wininet.h).
constexpr DWORD kLongestUrl = 2084;

bool Opened(HINSTANCE result) {
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace

bool OpenInBrowser(const std::string& path, const std::string& section) {
    wchar_t url[kLongestUrl];
    DWORD length = ARRAYSIZE(url);
    if (FAILED(UrlCreateFromPathW(ToWindowText(path).c_str(), url, &length, 0)))
        return false;
    std::wstring address(url, length);
    if (!section.empty())
        address += L"#" + ToWindowText(section);
    // A page opened through the type of its file loses its section: the program of the system's
    // web addresses gets the whole address instead, where there is one.
    wchar_t browser[MAX_PATH];
    DWORD size = ARRAYSIZE(browser);
    if (SUCCEEDED(AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L"http", L"open", browser,
                                    &size))) {
        const std::wstring argument = L"\"" + address + L"\"";
        return Opened(
            ShellExecuteW(nullptr, L"open", browser, argument.c_str(), nullptr, SW_SHOWNORMAL));
    }
    return Opened(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

} // namespace dbs
