#pragma once
// Path texts as the local server lookup and the connection logs take them apart. Each routine
// takes a path style, the native one by default, so that Windows paths stay testable here.

#include "platform/PathStyle.h"

#include <string>

namespace dbs {

// Every occurrence of oldText replaced by newText; text unchanged when oldText is empty,
// does not occur, or occurs in newText (the replacing would never end).
[[nodiscard]] std::string ReplaceAll(const std::string& text, const std::string& oldText,
                                     const std::string& newText);

// The other style's separators turned into the style's own, then trailing separators
// removed: a text of separators only becomes empty.
[[nodiscard]] std::string NormalizePath(const std::string& text,
                                        PathStyle style = kNativePathStyle);

// The directory of a path: C:\mysql\bin\mysqld.exe gives C:\mysql\bin, C:\mysql gives the
// drive root C:\, which gives itself, and a bare name gives the empty text.
[[nodiscard]] std::string DirectoryPart(const std::string& path,
                                        PathStyle style = kNativePathStyle);

} // namespace dbs
