#include "platform/DynamicLibrary.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/windows/WideText.h"

#include <windows.h>

namespace dbs {

// Whoever may write the folder that the administrator starts from, or a folder on PATH, must
// not get a library of theirs run in this program: the system's search, for the libraries the
// program loads and for what those import in turn, is kept to the program's folder and the
// system's folders.
void RestrictLibrarySearch() {
    (void)::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

LibraryHandle OpenLibrary(const std::string& name) {
    if (name.empty())
        return nullptr;
    // A path is that file, and what it imports is looked for beside it first; the folder of
    // the library is known to the loader only from a full path. A bare name is looked for in
    // the program's folder and the system's folders, never in the current folder or on PATH.
    DWORD flags = LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    std::string file = name;
    if (LastPathDelimiter(name) != std::string::npos) {
        const std::optional<std::string> absolute = AbsolutePath(name);
        if (!absolute)
            return nullptr;
        file = *absolute;
        flags |= LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR;
    }
    // No message box of the system interrupts a failed load.
    DWORD previous = 0;
    (void)::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    HMODULE library = ::LoadLibraryExW(ToWide(file).c_str(), nullptr, flags);
    (void)::SetThreadErrorMode(previous, nullptr);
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
