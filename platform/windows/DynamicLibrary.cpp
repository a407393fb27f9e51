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
// Windows 8 has the search flags; Windows 7 only with its update KB2533623, so they are looked
// up. Without them the current folder is left out of the search (SetDllDirectoryW), a path is
// loaded with what it imports looked for beside it first, and a bare name is looked for as the
// system looks for it otherwise: the program's folder, the system's folders and PATH.
namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

SetDefaultDllDirectoriesFunction SearchFlagsFunction() {
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    return kernel == nullptr
               ? nullptr
               : reinterpret_cast<SetDefaultDllDirectoriesFunction>(
                     reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")));
}

bool HasSearchFlags() {
    static const bool has = SearchFlagsFunction() != nullptr;
    return has;
}

} // namespace

void RestrictLibrarySearch() {
    if (const SetDefaultDllDirectoriesFunction restrict = SearchFlagsFunction())
        (void)restrict(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    else
        (void)::SetDllDirectoryW(L"");
}

LibraryHandle OpenLibrary(const std::string& name) {
    if (name.empty())
        return nullptr;
    // A path is that file, and what it imports is looked for beside it first; the folder of
    // the library is known to the loader only from a full path. A bare name is looked for in
    // the program's folder and the system's folders, never in the current folder or on PATH.
    DWORD flags = HasSearchFlags() ? LOAD_LIBRARY_SEARCH_DEFAULT_DIRS : 0;
    std::string file = name;
    if (LastPathDelimiter(name) != std::string::npos) {
        const std::optional<std::string> absolute = AbsolutePath(name);
        if (!absolute)
            return nullptr;
        file = *absolute;
        flags |= HasSearchFlags() ? DWORD(LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR)
                                  : DWORD(LOAD_WITH_ALTERED_SEARCH_PATH);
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
