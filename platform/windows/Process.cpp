#include "platform/Process.h"

#include "platform/FileSystem.h"
#include "platform/windows/Handle.h"
#include "platform/windows/WideText.h"

#include <windows.h>

namespace dbs {

namespace {

// One argument as the C run-time of the started program splits its command line again:
// quotes around it, a quote inside escaped, backslashes doubled before a quote.
std::wstring QuotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

} // namespace

bool StartDetached(const std::string& commandLine, const std::string& workingDirectory) {
    if (workingDirectory.empty() || !DirectoryExists(workingDirectory))
        return false;
    // CreateProcessW splits the command line as CreateProcessA would; no console, no window of
    // its own for a console program, and no handle of this program goes along.
    std::wstring line = ToWide(commandLine);
    const std::wstring directory = ToWide(workingDirectory);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                         DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, directory.c_str(),
                         &startup, &process) == 0)
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

bool RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    const std::wstring application = ToWide(program);
    std::wstring line = QuotedArgument(application);
    for (const std::string& argument : arguments)
        line += L" " + QuotedArgument(ToWide(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE,
                         CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started) == 0)
        return false;
    ::CloseHandle(started.hThread);
    const Handle process(started.hProcess);
    DWORD status = 1;
    return ::WaitForSingleObject(process.get(), INFINITE) == WAIT_OBJECT_0 &&
           ::GetExitCodeProcess(process.get(), &status) != 0 && status == 0;
}

} // namespace dbs
