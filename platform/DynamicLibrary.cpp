#include "platform/DynamicLibrary.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"

namespace dbs {

LibraryHandle OpenLibraryBesideProgram(const std::string& name) {
    const auto program = ExecutablePath();
    if (!program || name.empty())
        return nullptr;
    // Named by its full path: the system's own search is left out, whatever it holds.
    const std::string path = SiblingPath(*program, name);
    return FileExists(path) ? OpenLibrary(path) : nullptr;
}

} // namespace dbs
