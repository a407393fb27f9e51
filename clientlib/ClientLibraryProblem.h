#pragma once
// What the user is told when no client library could be loaded.

#include <string>

namespace dbs {

// The library beside the program is of the other bitness than the program: which each is,
// and which package of this program to install instead. Otherwise the suite's own words for a
// library that is not there.
[[nodiscard]] std::string ClientLibraryLoadFailureText();

} // namespace dbs
