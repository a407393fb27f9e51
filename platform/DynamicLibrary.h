#pragma once
// Shared libraries loaded at run time (LoadLibraryA, GetProcAddress, FreeLibrary).

#include <string>

namespace dbs {

// A loaded library; null when none.
using LibraryHandle = void*;

// Keeps the system's search for libraries, for the rest of the process, out of the current
// folder and the folders on PATH: neither a library loaded by name nor one that a loaded
// library imports is taken from there. The first call of a program's start.
void RestrictLibrarySearch();
// Loads the library by name: a name without a separator is found by the system's search for
// libraries (on Windows only in the program's folder and the system's), any other is that
// file. Null when it cannot be loaded.
[[nodiscard]] LibraryHandle OpenLibrary(const std::string& name);
// Loads the file name that lies in the running program's own directory; null when there is
// none or it cannot be loaded.
[[nodiscard]] LibraryHandle OpenLibraryBesideProgram(const std::string& name);
// Address of the exported symbol name; null when the library has none.
[[nodiscard]] void* LibrarySymbol(LibraryHandle library, const char* name);
void CloseLibrary(LibraryHandle library);

} // namespace dbs
