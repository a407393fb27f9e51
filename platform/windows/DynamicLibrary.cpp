#include "platform/DynamicLibrary.h"

#include "platform/windows/WideText.h"

#include <windows.h>

namespace dbs {

LibraryHandle OpenLibrary(const std::string& name) {
    if (name.empty())
        return nullptr;
    // LoadLibraryW searches the program's folder first for a bare name, as LoadLibraryA does.
    // No message box of the system interrupts a failed load.
    const UINT previous = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE library = ::LoadLibraryW(ToWide(name).c_str());
    ::SetErrorMode(previous);
    return reinterpret_cast<LibraryHandle>(library);
}

void* LibrarySymbol(LibraryHandle library, const char* name) {
    if (library == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseLibrary(LibraryHandle library) {
    if (library != nullptr)
        ::FreeLibrary(static_cast<HMODULE>(library));
}

} // namespace dbs
