#pragma once
// The MySQL client library's file: the one that the suite puts beside its programs, and the
// names under which the system's search may find one when the program's folder holds none.

#include <array>

namespace dbs {

#ifdef _WIN32
inline constexpr char kClientLibraryFileName[] = "libmySQL.dll";
inline constexpr std::array<const char*, 0> kClientLibrarySystemNames{};
#else
inline constexpr char kClientLibraryFileName[] = "libmysqlclient.so";
inline constexpr std::array<const char*, 2> kClientLibrarySystemNames{"libmariadb.so.3",
                                                                      "libmysqlclient.so.21"};
#endif

} // namespace dbs
