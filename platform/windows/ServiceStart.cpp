#include "platform/ServiceStart.h"

#include "platform/windows/WideText.h"

#include <windows.h>

namespace dbs {

// Windows starts the server program itself: there is no service manager to ask.
void SetServiceManager(const std::string&) {}

// WinExec(program, SW_HIDE) as the suite called it, through CreateProcessW so that the path
// keeps characters that the system's ANSI code page lacks; the program's path is quoted, so
// that a folder with a blank cannot start another program.
bool StartServerService(const std::string& serverProgram) {
    if (serverProgram.empty())
        return false;
    std::wstring line = L"\"" + ToWide(serverProgram) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &process) == 0)
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

} // namespace dbs
