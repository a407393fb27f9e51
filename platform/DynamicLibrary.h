#pragma once
// Shared libraries loaded at run time (LoadLibraryA, GetProcAddress, FreeLibrary).

#include <array>
#include <string>

namespace dbs {

// The MySQL client library: the file that the suite puts beside its programs, and the names
// under which the system's search may find one when the program's folder holds none.
#ifdef _WIN32
inline constexpr char kClientLibraryFileName[] = "libmySQL.dll";
inline constexpr std::array<const char*, 0> kClientLibrarySystemNames{};
#else
inline constexpr char kClientLibraryFileName[] = "libmysqlclient.so";
inline constexpr std::array<const char*, 2> kClientLibrarySystemNames{"libmariadb.so.3",
                                                                      "libmysqlclient.so.21"};
#endif

// A loaded library; null when none.
using LibraryHandle = void*;

// Loads the library by name: a name without a separator is found by the system's search for
// libraries, any other is that file. Null when it cannot be loaded.
[[nodiscard]] LibraryHandle OpenLibrary(const std::string& name);
// Loads the file name that lies in the running program's own directory; null when there is
// none or it cannot be loaded.
[[nodiscard]] LibraryHandle OpenLibraryBesideProgram(const std::string& name);
// Address of the exported symbol name; null when the library has none.
[[nodiscard]] void* LibrarySymbol(LibraryHandle library, const char* name);
void CloseLibrary(LibraryHandle library);

} // namespace dbs
