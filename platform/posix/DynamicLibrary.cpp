#include "platform/DynamicLibrary.h"

#include "platform/Text.h"

#include <dlfcn.h>

namespace dbs {

// The dynamic loader never looks in the current folder for a bare name, nor on PATH; the
// folders of LD_LIBRARY_PATH are the user's own choice.
void RestrictLibrarySearch() {}

LibraryHandle OpenLibrary(const std::string& name) {
    if (name.empty())
        return nullptr;
    // RTLD_LOCAL: the client library's names never stand in for those of another library.
    return ::dlopen(ToUtf8(name).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* LibrarySymbol(LibraryHandle library, const char* name) {
    return library != nullptr ? ::dlsym(library, name) : nullptr;
}

void CloseLibrary(LibraryHandle library) {
    if (library != nullptr)
        ::dlclose(library);
}

} // namespace dbs
