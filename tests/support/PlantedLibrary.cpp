// A library planted where no program of ours may load one from (the current folder, a folder on
// PATH): as it is loaded, it leaves the file "<its own path>.loaded". It exports nothing, so a
// program that did load it would also drop it again, and only the mark tells.

#include <string>
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t path[MAX_PATH + 1] = {};
    if (::GetModuleFileNameW(self, path, MAX_PATH) == 0)
        return TRUE;
    const std::wstring mark = std::wstring(path) + L".loaded";
    HANDLE file = ::CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
    return TRUE;
}
