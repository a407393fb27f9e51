#pragma once
// Windows names are UTF-16; the suite's texts are Windows-1250. The W functions are called with
// the exact characters, so that no name depends on the system's ANSI code page.

#include <optional>
#include <string>
#include <string_view>

namespace dbs {

std::wstring ToWide(std::string_view cp1250);
// The path for the file functions: ToWide, and for a path that the classic limit (MAX_PATH,
// less room for the names a save makes beside a file) would refuse, the whole path in the
// extended form "\\?\C:\..." or "\\?\UNC\server\share\...", which has no such limit.
std::wstring ToWidePath(std::string_view cp1250);
// nullopt when the name holds a character that Windows-1250 cannot hold.
std::optional<std::string> FromWide(std::wstring_view wide);
// UTF-16 to UTF-8, for the console.
std::string WideToUtf8(std::wstring_view wide);

} // namespace dbs
