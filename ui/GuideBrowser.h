#pragma once
// Opens a page of the file system in the system's browser, through the toolkit's own call
// (ui/qt/glue/GuideBrowser.cpp, ui/win32/glue/GuideBrowser.cpp).

#include <string>

namespace dbs {

// Opens the file at path (Windows-1250) at its section (an id of the page, empty: the top).
// False when the system found no program to open it.
bool OpenInBrowser(const std::string& path, const std::string& section);

} // namespace dbs
