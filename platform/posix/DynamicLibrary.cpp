#include "platform/DynamicLibrary.h"

#include "platform/Paths.h"

#include "platform/FileSystem.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"

#include <dlfcn.h>

namespace dbs {

LibraryHandle OpenLibrary(const std::string& name) {
    if (name.empty())
        return nullptr;
    // RTLD_LOCAL: the client library's names never stand in for those of another library.
    return ::dlopen(ToUtf8(name).c_str(), RTLD_NOW | RTLD_LOCAL);
}

LibraryHandle OpenLibraryBesideProgram(const std::string& name) {
    const auto program = ExecutablePath();
    if (!program || name.empty())
        return nullptr;
    // dlopen never looks into the program's directory by itself, as LoadLibraryA does.
    const std::string path = SiblingPath(*program, name);
    return FileExists(path) ? OpenLibrary(path) : nullptr;
}

void* LibrarySymbol(LibraryHandle library, const char* name) {
    return library != nullptr ? ::dlsym(library, name) : nullptr;
}

void CloseLibrary(LibraryHandle library) {
    if (library != nullptr)
        ::dlclose(library);
}

} // namespace dbs
